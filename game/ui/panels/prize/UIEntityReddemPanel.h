#pragma once
// The prize centre: twelve prizes with their fragment bars, gift bubbles that float over the
// window (each one's rewarded ad pays fragments, while the day's bubbles last), a six-slot wheel
// whose rewarded ad runs a highlight around the slots until it eases onto the slot that pays, a
// refill of the wheel after the table's time or by its own ad, the pop-up of a won prize, and
// redeeming a full bar. Play is paused while it is open.
//
// Money: a spin, a bubble or a refill is decided in the ledger (with the slot claimed, the bubble
// used) in one store transaction when its ad pays; the pop-up and the flying fragments only show
// it. Whatever is still pending when the window goes is settled then, so closing it never loses
// fragments.
#include <string>
#include <vector>

#include "engine/scene/WeakRef.h"
#include "game/ads/AdPlacements.h"
#include "game/ui/framework/UIBase.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class ScaleButton;
class UIBubbleItem;
class UIEntityItem;
class UILuckySkinItem;

class UIEntityReddemPanel : public UIBase {
 public:
  static constexpr const char* kKey = "UI/UIWindow/UIEntityReddemPanel/UIEntityReddemPanel";
  static constexpr const char* kSpinInfo = AdPlacements::kPrizeSpin;
  static constexpr const char* kRefreshInfo = AdPlacements::kPrizeRefresh;
  static constexpr const char* kInsertADInfo = AdPlacements::kPrizeCentreInterstitial;
  static constexpr const char* kTickSound = "Assets/Resources/Music/UI/PrizeWheelSpin_01.mp3";
  static constexpr const char* kStopSound = "Assets/Resources/Music/UI/PrizeWheelSpin_02.mp3";
  static constexpr const char* kPopupSound = "Assets/Resources/Music/UI/CoinOrDiaPanel.mp3";
  static constexpr const char* kCountDownKey = "多久后刷新";
  static constexpr const char* kNoBubbleKey = "今天的礼物泡泡已用完";
  static constexpr const char* kRequestKey = "兑换申请已提交";
  static constexpr int kSlots = 6;
  static constexpr int kTurns = 4;             // full turns before the highlight stops
  static constexpr float kTickBase = 0.2f;     // seconds; scaled by TickCurve
  static constexpr float kSettleWait = 0.3f;   // seconds on the last slot before the pop-up
  static constexpr float kSlideTime = 0.5f;

  std::vector<engine::WeakRef<UIBubbleItem>> UIBubbleItems;
  std::vector<engine::WeakRef<::UILuckySkinItem>> UILuckySkinItems;
  std::vector<engine::WeakRef<UIEntityItem>> UIEntityItems;  // in prize-type order
  engine::WeakRef<engine::SceneObject> SelectTrans;
  engine::WeakRef<ScaleButton> ADBtn, refreshBtn;  // rewarded-ad buttons (AwardADButton in the layout)
  engine::WeakRef<ScaleButton> CloseBtn, RuleBtn, RuleCloseBtn, RecordBtn, ContinueBtn;
  engine::WeakRef<engine::SceneObject> BubbleNull, GetRewardPanel, RulePanel, BtnMask, Content;
  engine::WeakRef<engine::ui::Image> GetEntityImg;
  engine::WeakRef<engine::ui::Text> EntityCount, EntityName, CountDown;
  engine::WeakRef<engine::ui::RectTransform> RectTrans;
  bool hasInsertAD = false;
  bool hasLuckySpin = false;
  int entityType = 0;
  float fragCount = 0.0f;
  float CountDownTime = 0.0f;
  bool CountDownAction = false;

  static UIEntityReddemPanel* OpenPanel();
  void InitPanel();
  void InitEntityItem();
  void InitUIBubbleItem();
  void UILuckySkinItem();
  void LoadInsertAD();
  void BubbleIsNull();
  void CheckRefresh();
  void RefreshLuckySkin();
  void RefreshEntityItem();
  // The spin's ad paid: draws the slot, claims it and decides its fragments, then runs the wheel.
  void StartRollLuckySkin();
  // The refill's ad paid.
  void PaidRefresh();
  // A bubble's ad paid (UIBubbleItem): decides its fragments and refills or empties its slot.
  void BubblePaid(UIBubbleItem& bubble);
  // Redeems the full bar of `type` (a row's redeem button).
  void Redeem(int type, engine::SceneObject& row);
  // The pop-up of a won prize; `payment` is the ledger entry its fragments settle.
  void OpenGetEntityPanel(int type, float number, int32_t payment);

  // The delay factor of tick i of n (x = i / n): quick at the start, easing out onto the slot.
  static float TickCurve(float x);
  bool Spinning() const { return m_spinning; }
  bool IsHiding() const { return m_hiding; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void startMove(int time);
  void Step(int s, int time);
  void Settle(int time);
  void MoveSelect(int slot);
  void ContinueFlight();
  void SettleNow(int32_t payment);
  void HideAnim();
  void ShowAdButtons();
  float CanvasWidth() const;

  bool m_wired = false;
  bool m_spinning = false;
  bool m_hiding = false;
  std::vector<bool> m_openAtSpin;   // slots unclaimed when the spin began
  int32_t m_spinPayment = 0;        // decided, shown by the pop-up when the wheel stops
  float m_spinAmount = 0.0f;
  int32_t m_popupPayment = 0;       // the pop-up's entry, until its fragments fly
  std::vector<int32_t> m_pending;   // decided here and not yet settled
};
