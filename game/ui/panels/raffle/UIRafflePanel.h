#pragma once
// The raffle window: four timed draws (hourly, three-hourly, daily, weekly) on a carousel, the
// selected draw's countdown and the player's six code slots, the rewarded ad that gives a code,
// the last winning code, the records of the last wins, and the prize window for each win waiting
// to be shown. Periods that ended are settled on opening and while the window is open
// (RaffleDraws); play is paused while it is up.
#include <array>
#include <string>
#include <vector>

#include "engine/scene/WeakRef.h"
#include "game/ads/AdPlacements.h"
#include "game/ui/framework/UIBase.h"
#include "game/ui/panels/raffle/UIRaffleItem.h"

namespace engine::ui {
class Image;
class RectTransform;
class Text;
}  // namespace engine::ui

class LuckyDrawPoolData;
class RaffleAwardWait;
class RaffleCodeItem;
class RaffleSlider;
class ScaleButton;

class UIRafflePanel : public UIBase {
 public:
  static constexpr const char* kAdInfo = AdPlacements::kRaffle;
  static constexpr const char* kRecordLayout = "UI/UIWindow/UIRaffle/UIRaffleRecordItem";
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kPopTime = 0.3f;

  engine::WeakRef<engine::ui::Text> CountDown, CodeNumber, ActivtyType, AwardActivtyType;
  engine::WeakRef<ScaleButton> ADBtn;
  engine::WeakRef<RaffleSlider> slider;
  engine::WeakRef<ScaleButton> closeBtn, GamePlayBtn, GamePlayCloseBtn;
  engine::WeakRef<engine::SceneObject> recordParent;  // where record rows are made
  std::vector<engine::WeakRef<engine::SceneObject>> recordItems;
  engine::WeakRef<engine::SceneObject> RecordNUll;
  std::array<UIRaffleItem, 4> UIRaffleItems;
  UIRaffleItem* selectItem = nullptr;
  std::array<engine::WeakRef<RaffleCodeItem>, 6> RaffleCodeItems;
  LuckyDrawPoolData* selectLuckyDrawPoolData = nullptr;
  engine::WeakRef<engine::SceneObject> GetAwardPanel, AwardBg;
  engine::WeakRef<engine::ui::Image> AwardImg;
  engine::WeakRef<engine::ui::Text> AwardName, Awardcount;
  engine::WeakRef<ScaleButton> GetAwardBtn, AwardUrlBtn;
  engine::WeakRef<engine::ui::Text> LastCode;
  std::array<engine::WeakRef<engine::SceneObject>, 4> Points;
  engine::WeakRef<engine::SceneObject> GamePlayPanel, GamePlayBg;
  engine::WeakRef<engine::ui::Text> GetAwardCode, GetAwardTime;
  bool hasCode = false;
  bool AwardPanelisOpen = false;
  RaffleAwardWait* AwardData = nullptr;  // the stored waiting win being shown
  bool isAction = false;
  engine::WeakRef<engine::ui::RectTransform> RectTrans;

  static UIRafflePanel* OpenPanel();

  void InitData();
  void SetPanelData();
  void RefreshLastCode();
  void RefreshRecord();
  // A rewarded ad paid out: a new code for the selected period.
  void GetCode();
  void RefreshADBtnState();
  // Shows the oldest stored win waiting to be shown, unless the prize window is up.
  void CheckOpenAwardPanel();
  void OpenAnim();
  void HideAnim();
  void OpenGamePlayPanel();
  void CloseGamePlayPanel();
  // The prize window's claim: the win leaves the waiting list and its icons fly; landing settles
  // its ledger entry (decided at the draw), so nothing is paid twice.
  void ClaimAward();
  void CloseAwardPanel();
  // One draw's period ended while the window is open.
  void OnPeriodEnded(UIRaffleItem& item);
  bool IsHiding() const { return m_hiding; }
  float CanvasWidth() const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowCodes();
  bool m_hiding = false;
  bool m_wired = false;
  bool m_awardClosing = false;
};
