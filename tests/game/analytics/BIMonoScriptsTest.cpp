/*
 * Checks the analytics login from both ends: first the form alone, field by field, then a real
 * HTTP login to a local server process started for the test. The request completes only while
 * WebRequests::Pump is called, so the test pumps until the login is done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/platform/WebRequest.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/analytics/AdminProcess.h"
#include "game/analytics/BIMonoScripts.h"
#include "game/analytics/WebRequestServerHttp.h"

namespace {

TEST(BIMonoScriptsTest, LoginFormHasItsFieldsInOrder) {
  ServerForm form = BIMonoScripts::BuildLoginForm("123-456", "com.cubemerge.game", 1766000000, "1.0.7");
  // The version field is the third dot-separated part of the version text, so 1.0.7 gives 7.
  const ServerForm expected = {{"appsflyer_id", "123-456"}, {"bundle_id", "com.cubemerge.game"},
                               {"timestamp", "1766000000"}, {"nonce", "random_string"},
                               {"idfa", "none"},           {"version", "7"},
                               {"timezone", "America/Sao_Paulo"}};
  EXPECT_EQ(form, expected);
  // Index 5 is the version field.
  EXPECT_EQ(BIMonoScripts::BuildLoginForm("", "", 0, "1.0")[5].second, "0") << "no third part";
}

TEST(BIMonoScriptsTest, LogsInToTheAnalyticsServer) {
  engine::SetLogLevel(engine::LogLevel::Error);
  AdminProcess server;
  ASSERT_TRUE(server.Start(nlohmann::json{{"login", {{"status", 1}, {"msg", "welcome"}}}}, "k"));
  engine::Scene scene;
  WebRequestServerHttp http;
  BIMonoScripts* scripts = BIMonoScripts::Instance(scene);
  // The transport has to be set before Login, which sends through it.
  scripts->SetHttp(&http);
  auto config = std::make_shared<BIAnalyticsConfig>();
  config->isEnabled = true;
  config->Url = server.Url() + "/analytics/login";
  scripts->Login(config);
  // A limit of 10 s turns a missing answer into a failed assertion instead of an endless loop.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!scripts->IsLoginDone() && std::chrono::steady_clock::now() < giveUp) {
    engine::WebRequests::Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_TRUE(scripts->IsLoginDone());
  // The server answers "welcome" only when every field of the form arrived.
  EXPECT_NE(scripts->GetLoginAnswer().find("welcome"), std::string::npos);
}

}  // namespace
