#pragma once
// The scratch-card window: the card on top, the window's own dollar and ticket counters (it
// covers the main screen, so rewards fly there), the scratch-all button, the rewarded ad that
// gives cards and the number of cards left. Play is paused while it is up.
#include <string>

#include <glm/glm.hpp>

#include "game/ads/AdPlacements.h"
#include "engine/scene/WeakRef.h"
#include "game/play/FlyEffectType.h"
#include "game/ui/framework/UIBase.h"

namespace engine::ui {
class RectTransform;
class Slider;
class Text;
}  // namespace engine::ui

class EventMessageArgs;
class ScaleButton;
class UIScratchCardItem;

class UIScratchCardPanel : public UIBase {
 public:
  static constexpr const char* kAdInfo = AdPlacements::kScratchCards;
  static constexpr const char* kAddCardKey = "卡片+{0}";
  static constexpr const char* kGuideKey = "通过刮刮卡赚钱";
  static constexpr const char* kCardLayout = "UI/UIWindow/UIScratchCardItem";
  static constexpr const char* kFlyTextLayout = "UI/UIWindow/UImainFlyText";
  static constexpr float kSlideTime = 0.5f;

  engine::WeakRef<engine::ui::Text> text;  // cards left
  engine::WeakRef<ScaleButton> CheckBtn;
  engine::WeakRef<ScaleButton> AdBtn;
  engine::WeakRef<ScaleButton> closeBtn;
  std::string prafab = kCardLayout;  // the card's layout, dealt under `cards`
  engine::WeakRef<engine::SceneObject> cards;
  engine::WeakRef<engine::SceneObject> dollar, ticket;  // "+N" spots
  engine::WeakRef<engine::ui::Text> DollarNum, TicketNum;
  engine::WeakRef<engine::SceneObject> DollarImg, TicketImg;  // where the icons land
  engine::WeakRef<engine::ui::Text> AddCard;
  // Developer tuning controls; bound only when a layout carries them (the shipped one does not).
  engine::WeakRef<engine::ui::Slider> brashSize, process;
  engine::WeakRef<engine::ui::Text> brashSizeT, processT;
  engine::WeakRef<UIScratchCardItem> curCard;
  engine::WeakRef<engine::ui::RectTransform> RectTrans;
  float BrashSize = 1.0f;
  engine::WeakRef<engine::SceneObject> ticketObj;

  static UIScratchCardPanel* OpenPanel();
  // The main screen's forced scratch-card step: when it is due (not restricted, the cash-out
  // step done, no card scratched yet) shows the main screen's scratch button and points the
  // tutorial at it; tapping it opens this window. For the main screen's CheckGuide. True when
  // the step was shown.
  static bool Guide_ForceScartch();

  void InitPanel();
  void RefreshNextCard();
  void UpadateCheckBtnState();
  void OpenAnim();
  void HideAnim();
  void UpdateDollar(EventMessageArgs& args);
  void UpdateTicket(EventMessageArgs& args);
  void CreateDollarFlyText(float number);
  void CreateTicketFlyText(int number);
  // The rewarded ad paid out: cards added, the current card playable.
  void OnAdReward();

  // Pays one reward of a card: a burst of its icons flies from `from` (a UI world position) to
  // this window's counter, and the balance changes through MyUserData when the last icon lands.
  // Every payment of a scratch card goes through here.
  void PayReward(FlyEffectType type, float amount, const glm::vec3& from);

  // Writes the number of cards left.
  void ShowCount();
  bool IsHiding() const { return m_hiding; }
  // Canvas width in canvas units (the slide distance).
  float CanvasWidth() const;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void BindTuning();
  void CreateFlyText(const engine::WeakRef<engine::SceneObject>& spot, double number, bool isInt);
  bool m_hiding = false;
  bool m_wired = false;
};
