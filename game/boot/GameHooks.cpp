/*
 * Connects the layers through hooks, which are function objects that lower layers call without
 * knowing who answers. WireAll fills them, partly through the window groups' register functions
 * and partly with the lambdas here; Empty and LogEmpty check the result, and ResetAll clears it.
 * The lambdas capture nothing and look up their target on each call, so they can be assigned
 * before the window manager, analytics hub or dice centre exists.
 */
#include "game/boot/GameHooks.h"

#include "engine/scene/Log.h"
#include "game/ads/ADToast.h"
#include "game/ads/AdHooks.h"
#include "game/analytics/ICMgr.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/PlayHooks.h"
#include "game/services/Vibration.h"
#include "game/ui/framework/UIFramework.h"
#include "game/ui/framework/UIHooks.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/panels/cashout/CashOutWindows.h"
#include "game/ui/panels/exchange/ExchangeWindows.h"
#include "game/ui/panels/guide/GuideWindows.h"
#include "game/ui/panels/gameover/GameOverWindows.h"
#include "game/ui/panels/main/ScreenWindows.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/raffle/RaffleWindows.h"
#include "game/ui/panels/prize/PrizeWindows.h"
#include "game/ui/panels/rewards/RewardHooks.h"
#include "game/ui/panels/rewards/RewardWindows.h"
#include "game/ui/panels/scratch/ScratchWindows.h"
#include "game/ui/panels/signin/SigninWindows.h"

void GameHooks::WireAll() {
  // The window groups: layouts, driver names, and the hooks their windows answer
  // (PlayHooks::OpenCardPanel, OpenGameOverPanel, OpenChancePanel, OpenAmazonChancePanel,
  // LuckyChanceBoxStartMove, OpenLoadPanel, FlyReward, OpenAppraisePanel; RewardHooks::OpenADBreakPanel).
  RegisterUIFramework();
  RegisterScreenWindows();
  RegisterGameOverWindows();
  RegisterRewardWindows();
  RegisterScratchWindows();
  RegisterGuideWindows();
  RegisterCashOutWindows();
  RegisterRaffleWindows();
  RegisterSigninWindows();
  RegisterPrizeWindows();
  RegisterExchangeWindows();

  // A message sent while there is no window manager is dropped.
  AdHooks::ShowToast = [](const std::string& key) {
    if (UIMgr* ui = UIMgr::Ins()) ui->ShowSimpleMsgKey(key);
  };

  // Without a window manager the count is 0, the same answer as when no panel is open.
  PlayHooks::PanelCountSource = [] { return UIMgr::Ins() ? UIMgr::Ins()->PanelCount() : 0; };
  // Sent with the default mask, so every back-end gets it; before the hub is created the event is
  // lost.
  PlayHooks::SendEvent = [](const char* name) {
    if (ICMgr* ic = ICMgr::Instance()) ic->SendEvent(name);
  };

  // Existing is used so that a missing centre simply means nothing to do; the null test must stay.
  UIHooks::CheckOpenAwardPanel = [] {
    if (DiceCtrlCenter* center = DiceCtrlCenter::Existing()) center->CheckOpenAwardPanel();
  };
  UIHooks::HapticPulse = [] { Vibration::MediumImpact(); };
  UIHooks::CurFont = [] {
    DiceCtrlCenter* center = DiceCtrlCenter::Existing();
    // Before a centre exists callers still get a usable name, "Default".
    return center ? center->CurFont : std::string("Default");
  };

  // The tutorial hooks (RewardHooks::OpenGuidePanel, MainCheckGuide, MainGuideReddemGameCoin) are
  // assigned by RegisterGuideWindows above.
}

std::vector<std::string> GameHooks::Empty() {
  std::vector<std::string> names;
  // Names come out grouped by layer in this order: ads, windows, play, rewards.
  for (auto list : {EmptyHooks<AdHooks>(), EmptyHooks<UIHooks>(), EmptyHooks<PlayHooks>(), EmptyHooks<RewardHooks>()})
    names.insert(names.end(), list.begin(), list.end());
  return names;
}

int GameHooks::LogEmpty() {
  const std::vector<std::string> names = Empty();
  for (const std::string& name : names) CM_LOG_ERROR("Boot", "hook %s is empty after start-up", name.c_str());
  return static_cast<int>(names.size());
}

// Every layer listed in Empty must also be reset here, or its hooks would outlive the scene.
void GameHooks::ResetAll() {
  AdHooks::ResetAll();
  UIHooks::ResetAll();
  PlayHooks::ResetAll();
  RewardHooks::ResetAll();
}
