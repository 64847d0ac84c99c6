#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "engine/platform/sdk/AdNetwork.h"
#include "engine/platform/sdk/AttributionSdk.h"
#include "engine/platform/sdk/SdkSettings.h"
#include "engine/scene/Log.h"

using namespace engine::sdk;

TEST(SdkSettingsTest, SettingsChooseTheStandInBehaviour) {
  engine::SetLogLevel(engine::LogLevel::Error);
  const AdBehaviour savedAds = AdNetwork::Default().GetBehaviour();
  struct Case {
    const char* rewarded;
    const char* interstitial;
    engine::AttributionMode attribution;
    RewardedMode expectRewarded;
    InterstitialMode expectInterstitial;
    AttributionAnswer expectAttribution;
  };
  const Case cases[] = {
      {"skip", "fail", engine::AttributionMode::Fail, RewardedMode::Skip, InterstitialMode::Fail,
       AttributionAnswer::Failure},
      {"notready", "notready", engine::AttributionMode::Never, RewardedMode::NotReady, InterstitialMode::NotReady,
       AttributionAnswer::Never},
      {"reward", "show", engine::AttributionMode::Organic, RewardedMode::Reward, InterstitialMode::Show,
       AttributionAnswer::Organic},
      // An unknown name keeps what was there.
      {"bogus", "bogus", engine::AttributionMode::NonOrganic, RewardedMode::Reward, InterstitialMode::Show,
       AttributionAnswer::NonOrganic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rewarded);
    engine::Settings s;
    s.rewardedAd = c.rewarded;
    s.interstitialAd = c.interstitial;
    s.attribution = c.attribution;
    s.adSeconds = 4.5;
    s.attributionDelay = 0.25;
    ApplySdkSettings(s);
    EXPECT_EQ(AdNetwork::Default().GetBehaviour().rewarded, c.expectRewarded);
    EXPECT_EQ(AdNetwork::Default().GetBehaviour().interstitial, c.expectInterstitial);
    EXPECT_FLOAT_EQ(AdNetwork::Default().GetBehaviour().seconds, 4.5f);
    EXPECT_EQ(AttributionSdk::Default().GetAnswer(), c.expectAttribution);
    EXPECT_FLOAT_EQ(AttributionSdk::Default().GetDelay(), 0.25f);
  }
  AdNetwork::Default().SetBehaviour(savedAds);
}
