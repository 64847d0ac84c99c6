/*
 * Runs the ad provider against a simulated network whose time moves only when a test ticks it. A
 * test picks the network's behaviour, hands the provider request records, ticks, and then checks
 * two logs: the callbacks in the order they fired, and the analytics event names in the sink.
 * Rewarded and interstitial ads keep separate load records, so a load, a play and the reload after
 * a close can each be traced to the request that gets the answer. The last test also ticks the
 * provider itself, which is what lets its retry back-off run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdk/AdNetwork.h"
#include "engine/platform/sdk/AnalyticsSink.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/ads/ADToast.h"
#include "game/boot/GameHooks.h"
#include "game/ads/AppLovinADConfig.h"
#include "game/ads/AppLovinADMgr.h"
#include "game/ads/AwardADRequest.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ICPlayerGroup.h"

using namespace engine::sdk;

namespace {

// A provider over its own simulated network, with the analytics hub recording into its own sink.
class AppLovinADMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogLevel(engine::LogLevel::Error);
    // The group is looked up through this hook, so a test can switch between old and new player by
    // flipping oldPlayer at any point.
    ICPlayerGroup::SetIsOldPlayer([this] { return oldPlayer; });
    ICMgr::Creat(scene)->SetSink(&sink);
    auto config = std::make_shared<AppLovinADConfig>();
    config->isEnabled = true;
    config->rewardADID = "rw";
    config->insertADID = "in";
    config->bannerADID = "bn";
    provider = std::make_unique<AppLovinADMgr>(network);
    provider->Init(config);
    Behave(RewardedMode::Reward, InterstitialMode::Show);
    // Two network ticks after Init, so that the tests begin with an initialised provider.
    Run(0.1f);
  }
  void TearDown() override {
    // The hook captures this fixture, so it must be cleared before the fixture is destroyed.
    ICPlayerGroup::SetIsOldPlayer(nullptr);
    GameHooks::ResetAll();
  }

  // A load takes 0.3 s and a shown ad 1.5 s. Run(0.4f) therefore covers one load, and Run(2.0f)
  // covers a whole show plus the reload after it, about 1.8 s.
  void Behave(RewardedMode r, InterstitialMode i) {
    AdBehaviour b;
    b.rewarded = r;
    b.interstitial = i;
    b.seconds = 1.5f;
    b.loadSeconds = 0.3f;
    network.SetBehaviour(b);
  }
  // Steps the network in 0.05 s ticks, 8 of them for 0.4 s. The small tolerance stops rounding in
  // the float sum from adding one tick more. The provider is not ticked here, so a failed load is
  // not retried by itself during Run.
  void Run(float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) network.Tick(0.05f);
  }
  // Each callback logs the record's name with its outcome, so the shared list shows both whose
  // callback fired and in what order.
  ADStructPtr Record(const std::string& name, const std::string& code) {
    auto r = std::make_shared<ADStruct>();
    r->adInfo = code;
    r->successCallback = [this, name] { calls.push_back(name + ".success"); };
    r->failback = [this, name] { calls.push_back(name + ".fail"); };
    r->successShow = [this, name] { calls.push_back(name + ".show"); };
    return r;
  }
  // Draining empties the sink, so each call returns just the events sent since the previous drain.
  std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (auto& e : sink.Drain()) names.push_back(e.name);
    return names;
  }

  engine::Scene scene;
  AnalyticsSink sink;
  AdNetwork network;
  // Declared after network, so it is destroyed before the network it was built on.
  std::unique_ptr<AppLovinADMgr> provider;
  std::vector<std::string> calls;
  bool oldPlayer = false;
};

TEST_F(AppLovinADMgrTest, EachKindKeepsItsOwnRequestRecord) {
  ASSERT_TRUE(provider->IsInitialised());
  provider->LoadAwardAD(Record("rewardLoad", "04"));
  provider->LoadInsertAD(Record("insertLoad", "08"));
  Run(0.4f);
  // Both loads report to their own request, whatever order they were asked in.
  EXPECT_EQ(calls, (std::vector<std::string>{"rewardLoad.success", "insertLoad.success"}));
  EXPECT_EQ(provider->loadAwardStruct->aDHandle, ADHandle::LOAD_REWARD);
  EXPECT_EQ(provider->loadInsertStruct->aDHandle, ADHandle::LOAD_INSERT);

  calls.clear();
  provider->PlayAwardAD(Record("rewardPlay", "04"));
  provider->PlayInsertAD(Record("insertPlay", "08"));  // refused: the rewarded ad is on screen
  Run(2.0f);
  // The rewarded ad closes after 1.5 s and pays, then a reload that no test line asked for
  // finishes 0.3 s later, inside the 2 s run.
  EXPECT_EQ(calls, (std::vector<std::string>{"rewardPlay.show", "insertPlay.fail", "rewardPlay.success",
                                             "rewardLoad.success"}))
      << "the reload after the close goes to the rewarded load request";
  // The refused interstitial must not have replaced the placement of the ad that was on screen.
  EXPECT_EQ(provider->adName, "04");
}

TEST_F(AppLovinADMgrTest, OnlyAFullyWatchedRewardedAdPays) {
  struct Case {
    RewardedMode mode;
    int paid;
    int toasts;  // the no-ad toast through the button's record or the provider
  };
  // Skip separates closing an ad from earning it: nothing is paid, yet no toast appears either,
  // because there was an ad to show.
  const Case cases[] = {{RewardedMode::Reward, 1, 0},
                        {RewardedMode::Skip, 0, 0},
                        {RewardedMode::Fail, 0, 1},
                        {RewardedMode::NotReady, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.mode));
    Behave(c.mode, InterstitialMode::Show);
    // A null request is accepted: the ad is loaded with no callbacks to report to.
    provider->LoadAwardAD(nullptr);
    Run(0.4f);
    int paid = 0, toasts = 0;
    ADToast::SetHandler([&](const std::string& key) {
      EXPECT_EQ(key, ADToast::kNoADKey);
      ++toasts;
    });
    provider->PlayAwardAD(MakeAwardADRequest("01", [&] { ++paid; }));
    Run(2.0f);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(toasts, c.toasts);
  }
}

TEST_F(AppLovinADMgrTest, NoFillThenFillLetsTheNextPressPlay) {
  Behave(RewardedMode::NotReady, InterstitialMode::Show);
  provider->LoadAwardAD(nullptr);
  Run(0.4f);
  EXPECT_FALSE(provider->ADIsReady(static_cast<int>(ADHandle::PLAY_REWARD)));
  int paid = 0;
  provider->PlayAwardAD(MakeAwardADRequest("01", [&] { ++paid; }));
  // The press above was refused but started a load. Changing the behaviour before its 0.3 s are
  // over lets that same load fill.
  Behave(RewardedMode::Reward, InterstitialMode::Show);
  Run(0.4f);
  EXPECT_TRUE(provider->ADIsReady(static_cast<int>(ADHandle::PLAY_REWARD))) << "the refused press started a load";
  EXPECT_FALSE(provider->ADIsReady(static_cast<int>(ADHandle::PLAY_INSERT)));
  provider->PlayAwardAD(MakeAwardADRequest("01", [&] { ++paid; }));
  Run(2.0f);
  // One payment for two presses: the refused press is not paid later, when its load fills.
  EXPECT_EQ(paid, 1);
}

TEST_F(AppLovinADMgrTest, InterstitialEventsFollowWhatHappened) {
  // Discards whatever the setup recorded, so the checks below see only their own events.
  sink.Drain();
  Behave(RewardedMode::Reward, InterstitialMode::NotReady);
  provider->LoadInsertAD(Record("a", "08"));
  EXPECT_TRUE(EventNames().empty()) << "asking is not success";
  Run(0.4f);
  EXPECT_TRUE(EventNames().empty()) << "an unfilled load is not success";

  oldPlayer = true;
  Behave(RewardedMode::Reward, InterstitialMode::Show);
  provider->LoadInsertAD(Record("b", "08"));
  Run(0.4f);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"interad_old_success"});
  // The group is flipped between load and play: the load was logged as old and the completion must
  // be logged as new, so the name is chosen when the event is sent.
  oldPlayer = false;
  // A bare record with no callbacks set must still play through to its completion event.
  provider->PlayInsertAD(std::make_shared<ADStruct>());
  Run(2.0f);
  EXPECT_EQ(EventNames(), std::vector<std::string>{"interad_new_complete"});
}

TEST_F(AppLovinADMgrTest, RetryCountResetsOnLoadAndPlacementsNameTheNetwork) {
  Behave(RewardedMode::Reward, InterstitialMode::NotReady);
  for (int i = 0; i < 3; ++i) {
    provider->LoadInsertAD(Record("i", "07"));
    Run(0.4f);
  }
  // Three failed loads, each counted once, since no automatic retry runs here.
  EXPECT_EQ(provider->retryAttempt, 3);
  EXPECT_EQ(provider->IPlacement(), "07_") << "no ad has loaded yet";
  Behave(RewardedMode::Reward, InterstitialMode::Show);
  provider->LoadInsertAD(Record("i", "07"));
  Run(0.4f);
  EXPECT_EQ(provider->retryAttempt, 0);
  EXPECT_EQ(provider->IPlacement(), std::string("07_") + AdNetwork::kNetworkName);

  // The banner has its own placement code, 00, and leaves the interstitial's 07 out of its
  // placement name.
  provider->CreateBannerAD();
  EXPECT_EQ(provider->Placement(), std::string("00_") + AdNetwork::kNetworkName);
  Run(0.4f);
  EXPECT_TRUE(network.IsBannerVisible("bn"));
  provider->HideBannerAD();
  // Hiding takes effect at once, with no tick in between.
  EXPECT_FALSE(network.IsBannerVisible("bn"));
}

TEST_F(AppLovinADMgrTest, ShownInterstitialCarriesItsPlacementAndReportsOnScreen) {
  provider->LoadInsertAD(Record("load", "10"));
  Run(0.4f);
  calls.clear();
  provider->PlayInsertAD(Record("play", "10"));
  Run(0.1f);
  ASSERT_TRUE(network.GetShownAd().has_value());
  EXPECT_EQ(network.GetShownAd()->placement, std::string("10_") + AdNetwork::kNetworkName);
  // An interstitial reports success as soon as it is on screen, here within 0.1 s of a 1.5 s show,
  // while a rewarded ad does so only at the end.
  EXPECT_EQ(calls, std::vector<std::string>{"play.success"});
  EXPECT_FALSE(provider->ADIsReady(static_cast<int>(ADHandle::PLAY_INSERT))) << "the shown ad is used up";
}

}  // namespace

namespace {
// A failed interstitial load is tried again after the provider's back-off (2 s, then 4 s, ...),
// with the last load request, and not at all once an interstitial is loaded or on screen.
TEST_F(AppLovinADMgrTest, AFailedInterstitialLoadIsRetriedAfterItsBackOff) {
  // Ticks the provider along with the network, because the back-off is counted in the provider's
  // own Tick.
  auto tick = [this](float seconds) {
    for (float t = 0; t < seconds - 1e-4f; t += 0.05f) {
      network.Tick(0.05f);
      provider->Tick(0.05f);
    }
  };
  Behave(RewardedMode::Reward, InterstitialMode::NotReady);
  provider->LoadInsertAD(Record("insertLoad", "08"));
  tick(0.4f);
  EXPECT_EQ(calls, std::vector<std::string>{"insertLoad.fail"});
  EXPECT_EQ(provider->retryAttempt, 1);
  tick(2.3f);  // 2 s back-off from the failure, then the load: the retry fails as well
  EXPECT_EQ(calls, (std::vector<std::string>{"insertLoad.fail", "insertLoad.fail"}));
  EXPECT_EQ(provider->retryAttempt, 2);
  Behave(RewardedMode::Reward, InterstitialMode::Show);
  // The second failure came at about 2.6 s, so the next retry starts at about 6.6 s and fills at
  // about 6.9 s. The clock reads 5.7 s after this step and 7.2 s after the next.
  tick(3.0f);
  EXPECT_EQ(calls.size(), 2u) << "the second back-off is 4 s";
  tick(1.5f);
  EXPECT_EQ(calls.back(), "insertLoad.success") << "loaded by the retry";
  EXPECT_EQ(provider->retryAttempt, 0);
  // Called only to empty the sink, so the count at the end covers nothing from before this point.
  EventNames();
  calls.clear();
  tick(70.0f);
  EXPECT_TRUE(calls.empty()) << "nothing to retry while one is loaded";

  // A failure while one is on screen waits for nothing either.
  AdBehaviour longAds;
  longAds.interstitial = InterstitialMode::Show;
  // Ten seconds on screen outlast the 3.5 s of ticks that follow, so the ad is still showing when
  // the back-off ends.
  longAds.seconds = 10.0f;
  longAds.loadSeconds = 0.3f;
  network.SetBehaviour(longAds);
  provider->PlayInsertAD(Record("insertPlay", "08"));
  tick(0.1f);
  ASSERT_TRUE(provider->insertShowing);
  longAds.interstitial = InterstitialMode::NotReady;
  network.SetBehaviour(longAds);
  provider->LoadInsertAD(Record("insertLoad2", "08"));
  tick(0.4f);
  ASSERT_EQ(calls.back(), "insertLoad2.fail");
  const size_t afterFail = calls.size();
  tick(3.0f);  // the 2 s back-off ends while the interstitial is still on screen
  EXPECT_EQ(calls.size(), afterFail) << "no retry while the interstitial shows";
  const std::vector<std::string> names = EventNames();
  EXPECT_EQ(std::count(names.begin(), names.end(), "interad_new_success"), 0);
}
}  // namespace
