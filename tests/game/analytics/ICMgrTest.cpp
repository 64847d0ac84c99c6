/*
 * Checks how the analytics hub turns a list of configs into back-ends and routes events to those a
 * mask selects. A test sets the config list through Hub(), sends events and reads the outcome in
 * two places: its own sink, which Drain() empties, and the log of the shared attribution SDK,
 * which grows until it is cleared. The config list is static too, so the fixture saves it before
 * each test and puts it back afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdk/AnalyticsSink.h"
#include "engine/platform/sdk/AttributionSdk.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/analytics/AppsFlyerAnalysisMgr.h"
#include "game/analytics/ICMgr.h"

namespace {

class ICMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogLevel(engine::LogLevel::Error);
    saved = ICMgr::GetConfigAssets();
    // The log outlives a test, so entries left by an earlier one would upset the exact counts and
    // indexes used below.
    engine::sdk::AttributionSdk::Default().ClearLoggedEvents();
  }
  void TearDown() override { ICMgr::SetConfigAssets(saved); }

  template <class Config>
  static std::shared_ptr<const ICConfigBase> Enabled(bool on = true) {
    auto c = std::make_shared<Config>();
    c->isEnabled = on;
    return c;
  }

  // The configs go in before Creat, because the hub takes its back-ends from them. Creat on the
  // same scene returns the same hub, so a different list needs a different scene.
  ICMgr* Hub(std::vector<std::shared_ptr<const ICConfigBase>> configs) {
    ICMgr::SetConfigAssets(std::move(configs));
    ICMgr* hub = ICMgr::Creat(scene);
    hub->SetSink(&sink);
    return hub;
  }

  engine::Scene scene;
  engine::sdk::AnalyticsSink sink;
  std::vector<std::shared_ptr<const ICConfigBase>> saved;
};

TEST_F(ICMgrTest, MaskSelectsBackendsInAssetOrder) {
  // Of five configs three become back-ends: the Ravo one has no back-end class and the last is
  // disabled.
  ICMgr* hub = Hub({Enabled<FireBaseAnalyticsConfig>(), Enabled<AppsFlyerAnalysisConfig>(), Enabled<BIAnalyticsConfig>(),
                    Enabled<RavoAnalysisConfig>(), Enabled<FireBaseAnalyticsConfig>(false)});
  ASSERT_EQ(hub->ICBases.size(), 3u) << "a disabled config and one without a back-end class are skipped";
  EXPECT_EQ(ICMgr::Creat(scene), hub);

  struct Case {
    IcSdkEnum mask;
    std::vector<std::string> backends;
  };
  const Case cases[] = {
      {IcSdkEnum::All, {"FireBaseAnalytics", "AppsFlyer", "BI"}},
      {IcSdkEnum::AppsFlyer | IcSdkEnum::BI, {"AppsFlyer", "BI"}},
      {IcSdkEnum::FireBaseAnalytics, {"FireBaseAnalytics"}},
      {IcSdkEnum::Tenjin, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mask));
    hub->SendEvent("btn_Setup", c.mask);
    // Draining in each pass keeps the count at one event per case. The sink gets one event listing
    // its back-ends, not one event per back-end.
    auto events = sink.Drain();
    if (c.backends.empty()) {
      EXPECT_TRUE(events.empty()) << "an event that reaches no back-end is dropped";
      continue;
    }
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].backends, c.backends);
  }
}

TEST_F(ICMgrTest, KeyValueReachesTheAttributionSdkAsAOneEntryDictionary) {
  ICMgr* hub = Hub({Enabled<FireBaseAnalyticsConfig>(), Enabled<AppsFlyerAnalysisConfig>()});
  hub->SendEvent("adcount_adcount", std::string("4"));
  // A key sent alone reaches the SDK with the key as its own value, while the sink records a null
  // value.
  hub->SendEvent("btn_Raffle");
  hub->SendEvent("cashout_PlayerID_time_skinID/currencyID", ICDict{{"player", "p1"}, {"time", "t"}});
  const auto& logged = engine::sdk::AttributionSdk::Default().GetLoggedEvents();
  ASSERT_EQ(logged.size(), 3u);
  EXPECT_EQ(logged[0].name, "adcount_adcount");
  EXPECT_EQ(logged[0].values, (engine::sdk::AttributionSdk::EventValues{{"adcount_adcount", "4"}}));
  EXPECT_EQ(logged[1].values, (engine::sdk::AttributionSdk::EventValues{{"btn_Raffle", "btn_Raffle"}}));
  EXPECT_EQ(logged[2].values.size(), 2u);

  auto events = sink.Drain();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].value, "4");
  EXPECT_TRUE(events[1].value.is_null());
  EXPECT_EQ(events[2].value, nlohmann::json({{"player", "p1"}, {"time", "t"}}));
}

TEST_F(ICMgrTest, AnalyticsServerBackendReceivesButSendsNothing) {
  ICMgr* hub = Hub({Enabled<BIAnalyticsConfig>()});
  // Compared with the count taken before the send, so the check holds whatever the log already
  // contains.
  const size_t before = engine::sdk::AttributionSdk::Default().GetLoggedEvents().size();
  hub->SendEvent("play_new_dead");
  EXPECT_EQ(engine::sdk::AttributionSdk::Default().GetLoggedEvents().size(), before);
  auto events = sink.Drain();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].backends, std::vector<std::string>{"BI"});
}

TEST_F(ICMgrTest, NoEnabledBackendDropsEverything) {
  ICMgr* hub = Hub({});
  hub->SendEvent("btn_Setup");
  hub->SendEvent("k", std::string("v"));
  hub->BuyEvent("pack", 0.99f, IcSdkEnum::All);
  EXPECT_TRUE(sink.Drain().empty());
}

}  // namespace
