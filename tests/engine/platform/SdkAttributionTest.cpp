#include <gtest/gtest.h>

#include <string>

#include "engine/platform/sdk/AttributionSdk.h"
#include "engine/scene/Log.h"

using namespace engine::sdk;

TEST(AttributionSdkTest, AnswersOnceAfterTheDelayAsSet) {
  engine::SetLogLevel(engine::LogLevel::Warning);
  struct Case {
    AttributionAnswer answer;
    std::string expected;  // "" for no answer
  };
  const Case cases[] = {{AttributionAnswer::Organic, "data:Organic"},
                        {AttributionAnswer::NonOrganic, "data:Non-organic"},
                        {AttributionAnswer::Failure, "failure"},
                        {AttributionAnswer::Never, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.answer));
    AttributionSdk sdk;
    sdk.SetAnswer(c.answer, 2.0f);
    int calls = 0;
    std::string got;
    sdk.Start(
        [&](const AttributionSdk::ConversionData& d) {
          ++calls;
          got = "data:" + d.at("af_status");
        },
        [&](const std::string&) {
          ++calls;
          got = "failure";
        });
    for (int i = 0; i < 19; ++i) sdk.Tick(0.1f);
    EXPECT_EQ(calls, 0) << "not before the delay";
    for (int i = 0; i < 30; ++i) sdk.Tick(0.1f);
    EXPECT_EQ(calls, c.expected.empty() ? 0 : 1);
    EXPECT_EQ(got, c.expected);
    EXPECT_FALSE(sdk.IsPending());
  }
}

TEST(AttributionSdkTest, InstallIdIsStableAndFlagNamesParse) {
  AttributionSdk sdk;
  const std::string id = sdk.GetInstallId();
  EXPECT_FALSE(id.empty());
  EXPECT_EQ(sdk.GetInstallId(), id);
  sdk.SetInstallId("fixed-id");
  EXPECT_EQ(sdk.GetInstallId(), "fixed-id");
  for (const char* name : {"organic", "non-organic", "fail", "never"})
    EXPECT_STREQ(ToString(*ParseAttributionAnswer(name)), name);
  EXPECT_FALSE(ParseAttributionAnswer("nonorganic"));
}
