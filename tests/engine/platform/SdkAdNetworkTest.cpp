/*
 * Drives a simulated ad network through loads, shows and closes on a hand-stepped clock and checks
 * the exact order of its callbacks. The fixture's callbacks append strings to one shared log: a
 * test sets the behaviour, loads, runs the clock past the load time, shows, runs again and
 * compares. Outcomes arrive during Tick and not inside the call that caused them, so the clock
 * must move before a log check, while readiness and visibility can be read straight after a call.
 * Clearing the log between phases leaves out earlier entries such as "init".
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/sdk/AdNetwork.h"
#include "engine/scene/Log.h"

using namespace engine::sdk;

namespace {

// Records every callback of both full-screen formats as "<format>:<event>".
class AdNetworkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogLevel(engine::LogLevel::Warning);
    network.SetRewardedCallbacks(Record("rewarded"));
    network.SetInterstitialCallbacks(Record("interstitial"));
    network.Initialize([this] { log.push_back("init"); });
  }

  // The format is captured by value because the callbacks outlive this call. The log is reached
  // through this, so a network given these callbacks must not tick after the fixture is gone.
  // Failures record the error code and displays the placement, so one string comparison checks
  // both event and detail.
  FullscreenAdCallbacks Record(std::string format) {
    FullscreenAdCallbacks cb;
    cb.onLoaded = [this, format](const std::string&, const AdInfo&) { log.push_back(format + ":loaded"); };
    cb.onLoadFailed = [this, format](const std::string&, const AdError& e) {
      log.push_back(format + ":loadfailed:" + std::to_string(e.code));
    };
    cb.onDisplayed = [this, format](const std::string&, const AdInfo& i) {
      log.push_back(format + ":displayed:" + i.placement);
    };
    cb.onDisplayFailed = [this, format](const std::string&, const AdError& e, const AdInfo&) {
      log.push_back(format + ":displayfailed:" + std::to_string(e.code));
    };
    cb.onHidden = [this, format](const std::string&, const AdInfo&) { log.push_back(format + ":hidden"); };
    cb.onRewardReceived = [this, format](const std::string&, const AdInfo&) { log.push_back(format + ":reward"); };
    return cb;
  }

  void Run(float seconds, float dt = 0.1f) {
    // The small margin absorbs rounding in the summed floats, which could otherwise leave t just
    // under the target and add an extra tick. Run(0.6f) makes six ticks of 0.1, enough to finish
    // the 0.5 second load set by SetModes.
    for (float t = 0; t < seconds - 1e-4f; t += dt) network.Tick(dt);
  }

  void SetModes(RewardedMode r, InterstitialMode i, float seconds = 2.0f) {
    AdBehaviour b;
    b.rewarded = r;
    b.interstitial = i;
    b.seconds = seconds;
    b.loadSeconds = 0.5f;
    network.SetBehaviour(b);
  }

  AdNetwork network;
  std::vector<std::string> log;
};

TEST_F(AdNetworkTest, RewardedBehavioursReportTheirOwnSequence) {
  struct Case {
    RewardedMode mode;
    std::vector<std::string> afterShow;
  };
  const Case cases[] = {
      {RewardedMode::Reward, {"rewarded:displayed:07_x", "rewarded:reward", "rewarded:hidden"}},
      {RewardedMode::Skip, {"rewarded:displayed:07_x", "rewarded:hidden"}},
      {RewardedMode::Fail, {"rewarded:displayfailed:" + std::to_string(kAdErrorDisplayFailed)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.mode));
    // Each case starts without ads or results from the previous one, yet the callbacks from SetUp
    // are expected to survive, as they aren't registered again. The null completion callback below
    // keeps "init" out of the log, which must hold exactly one entry after the load.
    network.Reset();
    network.Initialize(nullptr);
    log.clear();
    SetModes(c.mode, InterstitialMode::Show);
    network.LoadRewardedAd("r");
    EXPECT_FALSE(network.IsRewardedAdReady("r"));
    Run(0.6f);
    ASSERT_EQ(log, std::vector<std::string>{"rewarded:loaded"});
    EXPECT_TRUE(network.IsRewardedAdReady("r"));
    log.clear();
    network.ShowRewardedAd("r", "07_x");
    EXPECT_FALSE(network.IsRewardedAdReady("r")) << "a shown ad is used up";
    Run(2.1f);
    EXPECT_EQ(log, c.afterShow);
    EXPECT_FALSE(network.GetShownAd().has_value());
  }
}

TEST_F(AdNetworkTest, NotReadyNeverFillsAndDropsReadyAds) {
  SetModes(RewardedMode::Reward, InterstitialMode::Show);
  network.LoadRewardedAd("r");
  network.LoadInterstitial("i");
  Run(0.6f);
  ASSERT_TRUE(network.IsRewardedAdReady("r"));
  ASSERT_TRUE(network.IsInterstitialReady("i"));
  // No tick follows this change, so ads that were already loaded must stop being ready at once.
  SetModes(RewardedMode::NotReady, InterstitialMode::NotReady);
  EXPECT_FALSE(network.IsRewardedAdReady("r"));
  EXPECT_FALSE(network.IsInterstitialReady("i"));
  log.clear();
  network.LoadRewardedAd("r");
  network.LoadInterstitial("i");
  Run(0.6f);
  const std::string noFill = std::to_string(kAdErrorNoFill);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:loadfailed:" + noFill, "interstitial:loadfailed:" + noFill}));
  log.clear();
  network.ShowRewardedAd("r", "p");
  Run(0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"rewarded:displayfailed:" + std::to_string(kAdErrorNotReady)});
}

TEST_F(AdNetworkTest, InterstitialShowsForItsLengthOrFails) {
  SetModes(RewardedMode::Reward, InterstitialMode::Show, 3.0f);
  network.LoadInterstitial("i");
  Run(0.6f);
  log.clear();
  network.ShowInterstitial("i", "08_n");
  Run(0.5f);
  std::optional<ShownAd> shown = network.GetShownAd();
  ASSERT_TRUE(shown.has_value());
  EXPECT_EQ(shown->format, AdFormat::Interstitial);
  EXPECT_EQ(shown->placement, "08_n");
  // After 0.5 of 3 seconds, 2.5 remain. The tolerance is half a tick, so one tick too many or too
  // few would fail.
  EXPECT_NEAR(shown->secondsLeft, 2.5f, 0.05f);
  EXPECT_FALSE(shown->closable) << "the close button waits a moment";
  Run(2.6f);
  EXPECT_EQ(log, (std::vector<std::string>{"interstitial:displayed:08_n", "interstitial:hidden"}));
  EXPECT_EQ(network.GetShowCount(AdFormat::Interstitial), 1);

  SetModes(RewardedMode::Reward, InterstitialMode::Fail);
  network.LoadInterstitial("i");
  Run(0.6f);
  log.clear();
  network.ShowInterstitial("i", "08_n");
  Run(0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"interstitial:displayfailed:" + std::to_string(kAdErrorDisplayFailed)});
}

TEST_F(AdNetworkTest, ClosingARewardedAdEarlyForfeitsTheReward) {
  SetModes(RewardedMode::Reward, InterstitialMode::Show, 5.0f);
  network.LoadRewardedAd("r");
  Run(0.6f);
  network.ShowRewardedAd("r", "p");
  Run(0.2f);
  EXPECT_FALSE(network.CloseShownAd()) << "no close button yet";
  // This brings the ad to 1.2 of its 5 seconds: closable, but far from the end that would earn the
  // reward.
  Run(1.0f);
  log.clear();
  ASSERT_TRUE(network.GetShownAd()->closable);
  EXPECT_TRUE(network.CloseShownAd());
  Run(0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"rewarded:hidden"});
  EXPECT_FALSE(network.CloseShownAd());
}

TEST_F(AdNetworkTest, LoadsWaitForInitialisationAndASecondAdCannotCoverTheFirst) {
  AdNetwork fresh;
  fresh.SetInterstitialCallbacks(Record("interstitial"));
  fresh.LoadInterstitial("i");
  log.clear();
  fresh.Initialize([this] { log.push_back("init"); });
  EXPECT_TRUE(log.empty()) << "nothing is reported inside a call";
  fresh.Tick(0.1f);
  EXPECT_EQ(log, std::vector<std::string>{"init"});
  // The load request made before Initialize must have been kept: six ticks after the init tick
  // complete it with no second load call.
  for (int i = 0; i < 6; ++i) fresh.Tick(0.1f);
  EXPECT_EQ(log.back(), "interstitial:loaded");

  SetModes(RewardedMode::Reward, InterstitialMode::Show);
  network.LoadRewardedAd("r");
  network.LoadInterstitial("i");
  Run(0.6f);
  network.ShowRewardedAd("r", "a");
  // Clearing after the show still leaves the displayed entry to come, because the next tick
  // delivers it.
  log.clear();
  network.ShowInterstitial("i", "b");
  Run(0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"rewarded:displayed:a",
                                           "interstitial:displayfailed:" +
                                               std::to_string(kAdErrorFullscreenAlreadyShowing)}));
}

TEST_F(AdNetworkTest, BannerAppearsOnceLoadedAndHides) {
  std::vector<std::string> banner;
  BannerCallbacks cb;
  cb.onLoaded = [&](const std::string& unit, const AdInfo&) { banner.push_back(unit); };
  network.SetBannerCallbacks(cb);
  network.CreateBanner("b", BannerPosition::BottomCenter);
  EXPECT_FALSE(network.IsBannerVisible("b"));
  Run(0.6f);
  EXPECT_EQ(banner, std::vector<std::string>{"b"});
  EXPECT_TRUE(network.IsBannerVisible("b"));
  network.HideBanner("b");
  EXPECT_FALSE(network.IsBannerVisible("b"));
  // Hiding keeps the loaded banner, so showing it again takes effect without a tick or a new load.
  network.ShowBanner("b");
  EXPECT_TRUE(network.IsBannerVisible("b"));
}

TEST(AdBehaviourNamesTest, DriverNamesRoundTrip) {
  for (const char* name : {"reward", "skip", "fail", "notready"})
    EXPECT_STREQ(ToString(*ParseRewardedMode(name)), name);
  for (const char* name : {"show", "fail", "notready"}) EXPECT_STREQ(ToString(*ParseInterstitialMode(name)), name);
  // "show" and "reward" belong to one format each and the other parser must refuse them, while
  // "fail" and "notready" are valid in both.
  EXPECT_FALSE(ParseRewardedMode("show"));
  EXPECT_FALSE(ParseInterstitialMode("reward"));
  EXPECT_FALSE(ParseRewardedMode(""));
}

}  // namespace
