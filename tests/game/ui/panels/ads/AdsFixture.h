#pragma once
// The screen scene with the game's own ad provider over the simulated ad network (as on the
// desktop build): ads load, show as the test ad window, pay, skip, fail or go unfilled as the
// test sets the network's behaviour. The "no ad" toast goes to the toast window as at start-up.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdk/AdNetwork.h"
#include "game/ads/ADToast.h"
#include "game/ads/AppLovinADConfig.h"
#include "game/ads/AppLovinADMgr.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UISimpleMsg.h"
#include "tests/game/ui/panels/main/ScreenFixture.h"

class AdsFixture : public ScreenFixture {
 protected:
  static constexpr float kAdSeconds = 3.0f;
  static constexpr float kLoadSeconds = 0.3f;

  void SetUp() override {
    ScreenFixture::SetUp();
    Network().Reset();
    Behave(engine::sdk::RewardedMode::Reward, engine::sdk::InterstitialMode::Show);
    auto config = std::make_shared<AppLovinADConfig>();
    config->isEnabled = true;
    config->rewardADID = "rewarded-unit";
    config->insertADID = "interstitial-unit";
    config->bannerADID = "banner-unit";
    ADMgr* hub = ADMgr::Instance();
    hub->ADBases.clear();
    auto made = std::make_unique<AppLovinADMgr>(Network());
    made->Init(config);
    applovin = made.get();
    hub->ADBases.push_back(std::move(made));
    provider = nullptr;  // the noting provider is gone
    toasts.clear();
    ADToast::SetHandler([this](const std::string& key) {
      toasts.push_back(key);
      if (UIMgr* ui = UIMgr::Ins()) ui->ShowSimpleMsg(LanguageManager::GetStr(key));
    });
    Frames(2);  // the network reports itself initialised
    ASSERT_TRUE(applovin->IsInitialised());
    sink.Drain();
  }

  void TearDown() override {
    if (ADMgr* hub = ADMgr::Instance()) hub->ADBases.clear();
    Network().Reset();
    ScreenFixture::TearDown();
  }

  static engine::sdk::AdNetwork& Network() { return engine::sdk::AdNetwork::Default(); }

  static void Behave(engine::sdk::RewardedMode rewarded, engine::sdk::InterstitialMode interstitial) {
    engine::sdk::AdBehaviour b;
    b.rewarded = rewarded;
    b.interstitial = interstitial;
    b.seconds = kAdSeconds;
    b.loadSeconds = kLoadSeconds;
    Network().SetBehaviour(b);
  }

  // A rewarded ad loaded and waiting (when the network fills).
  void LoadRewarded() {
    ADMgr::Instance()->LoadAwardAD(nullptr);
    Run(kLoadSeconds + 0.1f);
  }

  // The text of the newest toast, or "" without one.
  std::string Toast() const {
    const std::vector<UIBase*> shown = mgr->GetUIListByPath(UIResourcePath::UISimpleMsg);
    if (shown.empty()) return "";
    auto* toast = dynamic_cast<UISimpleMsg*>(shown.back());
    return toast && toast->TextMsgShow ? toast->TextMsgShow->GetText() : "";
  }

  AppLovinADMgr* applovin = nullptr;
  std::vector<std::string> toasts;
};
