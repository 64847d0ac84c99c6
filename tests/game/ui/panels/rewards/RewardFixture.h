#pragma once
// A headless game screen for the reward windows and the card pick: the game-over scene (game
// state, play controller, analytics sink, noting ad hub, stand-in rewarded-ad button) plus the
// shipped tables, the main screen with its flying-icon layer, the reward windows, and recorders
// for what the windows ask of their neighbours (the ad break, the tutorial hand, the main
// screen's next tutorial step). The offer queue is wired to the window manager as at start-up.
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "game/ads/InsertADPacing.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/ui/framework/UIHooks.h"
#include "game/ui/panels/fly/UIFlyEffectItem.h"
#include "game/ui/panels/fly/UIFlyEffectPool.h"
#include "game/ui/panels/main/ScreenWindows.h"
#include "game/ui/panels/main/UIMainPanel.h"
#include "game/ui/panels/rewards/RewardHooks.h"
#include "game/ui/panels/rewards/RewardWindows.h"
#include "tests/game/ui/panels/GameOverFixture.h"

// The noting provider that also keeps the last rewarded-ad request, so a test can answer it.
class AnsweringADProvider : public NotingADProvider {
 public:
  using NotingADProvider::NotingADProvider;
  void PlayAwardAD(ADStructPtr r) override {
    NotingADProvider::PlayAwardAD(r);
    if (ready) lastAward = r;  // without an ad ready the real provider shows its toast and answers nothing
  }
  bool ADIsReady(int type) override { return ready && NotingADProvider::ADIsReady(type); }
  // The ad is shown and closed before its end: no reward.
  void Skip() {
    ADStructPtr r = std::move(lastAward);
    if (!r) return;
    if (r->successShow) r->successShow();
    if (r->hiddenCallback) r->hiddenCallback();
  }
  bool ready = true;
  // The ad is shown and watched to the end.
  void Pay() {
    ADStructPtr r = std::move(lastAward);
    if (!r) return;
    if (r->successShow) r->successShow();
    if (r->successCallback) r->successCallback();
  }
  void Fail() {
    ADStructPtr r = std::move(lastAward);
    if (r && r->failback) r->failback();
  }
  ADStructPtr lastAward;
};

class RewardFixture : public GameOverFixture {
 protected:
  void SetUp() override {
    // The tables first: the player record reads them when it loads.
    configs = std::make_unique<ConfigMgr>(assets);
    const ConfigErrors errors = GameConfigMgr::LoadConfig(*configs, "English", scene.GetRandom());
    ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    GameOverFixture::SetUp();

    // The screen windows bring the real rewarded-ad button; the tests keep the stand-in.
    const engine::ui::LayoutParser standIn = *engine::ui::LayoutRegistry::Find("AwardADButton");
    RegisterScreenWindows();
    RegisterRewardWindows();
    engine::ui::LayoutRegistry::Register("AwardADButton", standIn);

    ADMgr* hub = ADMgr::Instance();
    hub->ADBases.clear();
    hub->ADBases.push_back(std::make_unique<AnsweringADProvider>(adLog));
    ads = static_cast<AnsweringADProvider*>(hub->ADBases.back().get());
    provider = ads;

    DiceCtrlCenter::PanelCountSource = [this] { return mgr->PanelCount(); };
    UIHooks::CheckOpenAwardPanel = [this] {
      ++awardChecks;
      center->CheckOpenAwardPanel();
    };
    RewardHooks::OpenADBreakPanel = [this](const std::string& adType) { breaks.push_back(adType); };
    RewardHooks::OpenGuidePanel = [this](const GuideStruct& guide) { guides.push_back(guide); };
    RewardHooks::MainCheckGuide = [this] { ++mainGuideChecks; };
    EventManager::RegisterEvent(EventKey::NewCubeNumber, &CountNewCube);
    newCubes = 0;
    breaks.clear();
    guides.clear();
    mainGuideChecks = 0;
    NoInterstitial();
  }

  void TearDown() override {
    EventManager::UnregisterEvent(EventKey::NewCubeNumber, &CountNewCube);
    GameOverFixture::TearDown();
    GameConfigMgr::Clear();
  }

  // The main screen and its flying-icon layer, as after loading: the two windows of a free screen.
  UIMainPanel* OpenMainScreen() {
    UIMainPanel* main = UIMainPanel::OpenPanel();
    EXPECT_NE(main, nullptr);
    center->UIMain = main;
    Frames(1);
    EXPECT_EQ(mgr->PanelCount(), 2);
    return main;
  }

  // Whether a closing window shows the interstitial break: due with certainty, or never.
  void InterstitialDue() {
    InsertADPacing& pacing = center->Pacing();
    pacing.insertADCfg = {1e9f, 1e9f, 100, 200, 100, 200, 1, 1, 1, 1, 1, 1};
    pacing.BIInsertADReturn = true;
    pacing.HasInsertAD = true;
  }
  void NoInterstitial() {
    InsertADPacing& pacing = center->Pacing();
    pacing.insertADCfg.clear();
    pacing.BIInsertADReturn = false;
    pacing.HasInsertAD = false;
  }

  // Every row of a multiplier table draws `rate`.
  static void ForceRate(std::vector<ItemRateWeightData>& rows, float rate) {
    for (ItemRateWeightData& row : rows) row.AAA = {RateWeightData{rate, 1, 0}};
  }

  std::vector<UIFlyEffectItem*> Bursts() {
    std::vector<UIFlyEffectItem*> out;
    if (UIFlyEffectPool* pool = UIFlyEffectPool::Instance()) pool->GetObject().GetComponentsInChildren(out, true);
    return out;
  }
  int BurstsInFlight(FlyEffectType type) {
    int n = 0;
    for (UIFlyEffectItem* b : Bursts())
      if (b->IsFlying() && b->Type == type) ++n;
    return n;
  }
  bool AnyInFlight() {
    for (UIFlyEffectItem* b : Bursts())
      if (b->IsFlying()) return true;
    return false;
  }

  // Steps until the icons in the air have all landed (at most maxSeconds); `unpaid` must hold on
  // every frame some icon is still flying. False when nothing was flying to begin with.
  bool LandIcons(const std::function<bool()>& unpaid, float maxSeconds = 6.0f) {
    if (!AnyInFlight()) return false;
    for (float t = 0.0f; t < maxSeconds && AnyInFlight(); t += kFrame) {
      EXPECT_TRUE(unpaid()) << "paid while icons were still flying";
      Frames(1);
    }
    return !AnyInFlight();
  }

  // Steps until `done` holds, at most maxSeconds; whether it came.
  bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }

  bool IsOpen(const char* key) const { return mgr->GetUIByPath(key) != nullptr; }

  static std::string TextOf(const engine::ui::Text* t) { return t ? t->GetText() : std::string("<none>"); }
  template <class T>
  static bool Shown(const engine::WeakRef<T>& c) {
    return c && c->GetObject().IsActiveSelf();
  }
  static bool Shown(const engine::WeakRef<engine::SceneObject>& o) { return o && o->IsActiveSelf(); }

  // A multiplier as the reel's slots write it: "x1.5", "x10".
  static std::string RateLabel(float rate) {
    std::ostringstream out;
    out << "x" << rate;
    return out.str();
  }

  static inline int newCubes = 0;
  static void CountNewCube(EventMessageArgs&) { ++newCubes; }

  std::unique_ptr<ConfigMgr> configs;
  AnsweringADProvider* ads = nullptr;
  std::vector<std::string> breaks;
  std::vector<GuideStruct> guides;
  int mainGuideChecks = 0;
};
