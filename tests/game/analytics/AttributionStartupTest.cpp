/*
 * Checks that the start of a run is decided exactly once, by whichever comes first: the
 * attribution answer or the time-out. The component lives in a scene and listens to a simulated
 * SDK, and both are stepped by hand in frames of 0.0125 s. The outcome leaves through static
 * members, two callbacks and the IsOrganic flag, so each test sets them before adding the
 * component and clears the callbacks at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/sdk/AttributionSdk.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/analytics/AttributionStartup.h"

namespace {

TEST(AttributionStartupTest, EachAnswerStartsTheRunOnceAndSilenceTimesOut) {
  engine::SetLogLevel(engine::LogLevel::Error);
  struct Case {
    engine::sdk::AttributionAnswer answer;
    std::string expected;
    bool organic;
    bool timedOut;
  };
  using A = engine::sdk::AttributionAnswer;
  const Case cases[] = {{A::NonOrganic, "success", false, false},
                        {A::Organic, "success", true, false},
                        {A::Failure, "fail", true, false},
                        {A::Never, "fail", true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::sdk::ToString(c.answer));
    engine::Scene scene;
    engine::sdk::AttributionSdk sdk;
    sdk.SetAnswer(c.answer, 1.0f);
    std::vector<std::string> calls;
    // Starts from the opposite of the expected value, so the check passes only if the component
    // really assigned the flag.
    AttributionStartup::IsOrganic = !c.organic;
    AttributionStartup::SeccesscallBack = [&] { calls.push_back("success"); };
    AttributionStartup::FailcallBack = [&] { calls.push_back("fail"); };
    auto* startup = scene.CreateObject("Attribution")->AddComponent<AttributionStartup>(sdk);
    startup->SetTimeout(5.0);
    // The answer is due at 1 s and the time-out at 5 s. Running to 10 s passes both, so a second
    // callback would appear in the list.
    for (int frame = 0; frame < 800; ++frame) {  // 10 s of 0.0125 s frames
      scene.Step(0.0125f);
      sdk.Tick(0.0125f);
    }
    EXPECT_EQ(calls, std::vector<std::string>{c.expected});
    EXPECT_EQ(AttributionStartup::IsOrganic, c.organic);
    EXPECT_EQ(startup->TimedOut(), c.timedOut);
  }
  // The callbacks are static and capture locals that no longer exist here, so they must not stay
  // set.
  AttributionStartup::SeccesscallBack = nullptr;
  AttributionStartup::FailcallBack = nullptr;
}

TEST(AttributionStartupTest, AnAnswerAfterTheTimeOutIsIgnored) {
  engine::Scene scene;
  engine::sdk::AttributionSdk sdk;
  // The answer comes at 3 s, after the 1 s time-out but well inside the 5 s that are run.
  sdk.SetAnswer(engine::sdk::AttributionAnswer::NonOrganic, 3.0f);
  int success = 0, fail = 0;
  AttributionStartup::SeccesscallBack = [&] { ++success; };
  AttributionStartup::FailcallBack = [&] { ++fail; };
  auto* startup = scene.CreateObject("Attribution")->AddComponent<AttributionStartup>(sdk);
  startup->SetTimeout(1.0);
  for (int frame = 0; frame < 400; ++frame) {
    scene.Step(0.0125f);
    sdk.Tick(0.0125f);
  }
  EXPECT_EQ(fail, 1);
  EXPECT_EQ(success, 0);
  AttributionStartup::SeccesscallBack = nullptr;
  AttributionStartup::FailcallBack = nullptr;
}

TEST(AttributionStartupTest, OrganicMeansAfStatusOrganicOrNoStatus) {
  EXPECT_TRUE(AttributionStartup::IsOrganicConversion({{"af_status", "Organic"}}));
  EXPECT_TRUE(AttributionStartup::IsOrganicConversion({}));
  EXPECT_FALSE(AttributionStartup::IsOrganicConversion({{"af_status", "Non-organic"}}));
  // The comparison is case-sensitive: only the exact text "Organic", or no status at all, counts
  // as organic.
  EXPECT_FALSE(AttributionStartup::IsOrganicConversion({{"af_status", "organic"}}));
}

}  // namespace
