/*
 * Defines when each main-screen tutorial step is due and how it is shown. RegisterMainGuideSteps
 * pairs a `due` test, which reads saved flags and balances, with a `run` function that reports
 * whether the step appeared. Apart from the cash-out introduction, which has its own window, the
 * run functions find a button on the current main screen, fill a GuideStruct and pass it to
 * GuideSteps::Show. The action inside that struct runs on the player's tap: it sends a numbered
 * event and opens the next window or updates the flags that later `due` tests read.
 */
#include "game/ui/panels/main/MainGuideSteps.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutFields.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/ADMgr.h"
#include "game/analytics/ICEventNames.h"
#include "game/analytics/ICMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/WindowRegistry.h"
#include "game/ui/panels/guide/GuideSteps.h"
#include "game/ui/panels/guide/UIGuide_8Panel.h"
#include "game/ui/panels/main/UIMainPanel.h"

namespace {
using namespace MainGuideSteps;

// Dereferences playerData without a check, so the player's data must exist before a `due` test or
// step action runs.
PlayerData& Data() { return *MyUserData::Instance().playerData; }
GuideData& Flags() { return Data().GuideData; }
bool China() { return UIMainPanel::IsChina(); }
// A new player is walked from the award choice to the first play before the cash-out steps.
bool FirstPlayDone() { return Flags().Guide_Play.Value() == 1; }
void Send(int step) {
  if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(ICEventNames::TeachStepcount(step));
}
void Open(const char* windowClass) {
  // A window that fails to open only leaves a warning in the log; the calling action carries on
  // with its remaining lines.
  std::string error;
  if (!WindowRegistry::Open(windowClass, nlohmann::json::array(), &error))
    CM_LOG_WARN("UI", "tutorial: %s %s", windowClass, error.c_str());
}
engine::SceneObject* Field(UIMainPanel& main, const char* name) {
  return engine::ui::LayoutFields::On(main.GetObject()).Get(name);
}
bool SignedInToday() {
  DiceCtrlCenter* center = DiceCtrlCenter::Existing();
  // Without a control centre the player counts as not signed in.
  return center && center->CheckIsCurDay(Data().SignInData.SignInTime.Value());
}

// A step over one of the main screen's buttons, with the text box low (text position 2).
GuideStruct ButtonStep(engine::SceneObject* button, const char* textKey, std::function<void()> action) {
  GuideStruct g;
  g.isBlack = false;
  g.pos = button;
  g.HandImgPos = button;
  g.showPos = 2;
  g.showWards = LanguageManager::GetStr(textKey);
  g.showKey = textKey;
  g.maskType = static_cast<int>(GuideMaskType::Circle);
  g.maskTime = 0.5f;
  g.maskBtnAction = std::move(action);
  return g;
}

bool ShowPaypal() {
  Send(7);
  return UIGuide_8Panel::OpenPanel() != nullptr;
}

// The cash-out window's own step points at the first option's request button. Once that option
// has a request (the player found the button alone), the button is gone and the step can never
// show: forcing the window open again would only repeat for ever.
bool FirstCashOutRequested() {
  const BaseConfig* config = GameConfigMgr::BaseConfig.get();
  // With no configuration or no options the answer is false, so this test alone does not hold the
  // forced step back.
  if (!config || config->CashOutDatas.empty()) return false;
  const CashOutData& first = config->CashOutDatas.front();
  return MyUserData::Instance().GetGameCashOutData(first.CashOutCount, first.CashOutNeedType) != nullptr;
}

bool ShowForceCashOut() {
  UIMainPanel* main = UIMainPanel::Current();
  engine::SceneObject* button = main ? Field(*main, "PaypalBtn") : nullptr;
  // A missing or hidden button gives the hand and the hole nothing to point at, so the step
  // reports that it was not shown.
  if (!button || !button->IsActiveInHierarchy()) return false;
  // The action captures nothing and looks the main screen up again, because the window found now
  // may be gone by the time of the tap.
  GuideStruct g = ButtonStep(button, "恭喜！现在你有足够的钱提现了。", [] {
    Send(8);
    if (UIMainPanel* m = UIMainPanel::Current()) m->ClickBtnAudio();
    Open("UICashOutPanel");
  });
  // Moves the hand a further 20 units right and 20 down from its usual resting place.
  g.handPosOffset = glm::vec3(0.2f);
  return GuideSteps::Show(kForceCashOut, g) != nullptr;
}

bool ShowForceScartch() {
  UIMainPanel* main = UIMainPanel::Current();
  engine::SceneObject* button = main ? Field(*main, "ScratchCardBtn") : nullptr;
  // Only existence is tested here, unlike the other button steps, since the next line makes the
  // button active.
  if (!button) return false;
  button->SetActive(true);  // hidden until this step shows it
  return GuideSteps::Show(kForceScartch, ButtonStep(button, "通过刮刮卡赚钱", [] {
                            Send(9);
                            Open("UIScratchCardPanel");
                          })) != nullptr;
}

bool ShowEntity() {
  UIMainPanel* main = UIMainPanel::Current();
  engine::SceneObject* button = main ? Field(*main, "EntityBtn") : nullptr;
  if (!button || !button->IsActiveInHierarchy()) return false;
  return GuideSteps::Show(kEntity, ButtonStep(button, "实物兑换中心引导", [] {
                            Send(11);
                            if (UIMainPanel* m = UIMainPanel::Current()) m->ClickBtnAudio();
                            Open("UIEntityReddemPanel");
                            // Saved on the tap, not on showing, so a player who leaves before
                            // tapping still has this step due.
                            Flags().Guide_Entity = 1;
                          })) != nullptr;
}

bool ShowPlay() {
  UIMainPanel* main = UIMainPanel::Current();
  engine::SceneObject* button = main ? Field(*main, "RightAdBtn") : nullptr;
  if (!main || !button) return false;
  GuideStruct g;
  // The hole goes to the guide window's blackMaskTarget while pos remains the button. HandImgPos
  // is not set, so the hand falls back to pos and points at the button.
  g.isBlack = true;
  g.pos = button;
  g.showPos = 2;
  g.showWards = LanguageManager::GetStr(UIMainPanel::kTeachKey);
  g.showKey = UIMainPanel::kTeachKey;
  g.maskType = static_cast<int>(GuideMaskType::Circle);
  g.maskTime = 0.5f;
  g.maskBtnAction = [] {
    Send(6);
    if (UIMainPanel* m = UIMainPanel::Current()) m->StartFirstPlayHint();
    // Must be set before CheckGuide below: FirstPlayDone reads this flag, and the cash-out steps
    // would not be due without it.
    Flags().Guide_Play = 1;
    // Has is asked first so that an unregistered sign-in window is skipped quietly instead of
    // logging Open's warning.
    if (!SignedInToday() && WindowRegistry::Has("UISigninPanel")) Open("UISigninPanel");
    if (ADMgr* hub = ADMgr::Instance()) hub->CreateBannerAD();
    if (UIMainPanel* m = UIMainPanel::Current()) m->CheckGuide();
  };
  return GuideSteps::Show(kPlay, g) != nullptr;
}

bool ShowReddemGameCoin() {
  UIMainPanel* main = UIMainPanel::Current();
  engine::SceneObject* button = main ? Field(*main, "RightAdBtn") : nullptr;
  if (!button || !button->IsActiveInHierarchy()) return false;
  GuideStruct g = ButtonStep(button, "进入兑换页面", [] {
    Open("UIAwardGameCoinPanel");
    Send(3);
  });
  // Replaces ButtonStep's position 2 with the second text anchor.
  g.showPos = 1;
  return GuideSteps::Show(kReddemGameCoin, g) != nullptr;
}
}  // namespace

// Lower order values come first among the checked steps: introduction 0, forced cash-out 10,
// scratch card 20, prize centre 30. The gaps leave room to insert a step without renumbering.
void RegisterMainGuideSteps() {
  GuideSteps::Register({.host = kHost, .name = kPaypal, .order = 0, .windowClass = "UICashOutPanel",
                        .due = [] { return !China() && FirstPlayDone() && Flags().Guide_Paypal.Value() == 0; },
                        .run = ShowPaypal});
  GuideSteps::Register({.host = kHost, .name = kForceCashOut, .order = 10, .windowClass = "UICashOutPanel",
                        .due =
                            [] {
                              // The threshold is inclusive: 299.99 dollars is not enough, 300 is.
                              // The request lookup comes last, so it runs only when the cheaper
                              // flag and balance tests have passed.
                              return !China() && FirstPlayDone() && Data().DollarsNum.Value() >= kForceCashOutDollars &&
                                     Flags().Guide_ForcePaypal.Value() != 1 && !FirstCashOutRequested();
                            },
                        .run = ShowForceCashOut});
  GuideSteps::Register({.host = kHost, .name = kForceScartch, .order = 20, .windowClass = "UIScratchCardPanel",
                        .due =
                            [] {
                              // Waits for Guide_ForcePaypal to be 1, the same value that ends the
                              // forced cash-out step, so the two are never due together.
                              return !China() && Flags().Guide_ForcePaypal.Value() == 1 &&
                                     Flags().Guide_ForceScartch.Value() == 0;
                            },
                        .run = ShowForceScartch});
  GuideSteps::Register({.host = kHost, .name = kEntity, .order = 30, .windowClass = "UIEntityReddemPanel",
                        .due =
                            [] {
                              // Depends on the balloon flag instead of the cash-out flags, so it
                              // can become due without the forced steps having happened.
                              return !China() && Flags().Guide_Balloon.Value() == 1 && Flags().Guide_Entity.Value() == 0;
                            },
                        .run = ShowEntity});
  // Asked for by other windows, never by the check itself.
  GuideSteps::Register({.host = kHost, .name = kPlay, .order = 100, .windowClass = "",
                        .due = [] { return Flags().Guide_Play.Value() != 1; }, .run = ShowPlay, .inCheck = false});
  // No saved flag limits this step, so it stays due after being shown and can be requested
  // repeatedly.
  GuideSteps::Register({.host = kHost, .name = kReddemGameCoin, .order = 110, .windowClass = "UIAwardGameCoinPanel",
                        .due = [] { return !China(); }, .run = ShowReddemGameCoin, .inCheck = false});
}
