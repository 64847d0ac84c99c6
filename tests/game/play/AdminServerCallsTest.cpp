/*
 * Runs the start-up calls to an admin server end to end and checks two results: whether the
 * restricted mode, IsChina, is on, and whether the ad pacing came from the server or from the
 * fallback table. Two tests call the static decision and parsing functions directly. The others
 * point RunStart at a local AdminProcess, or at a closed port; it fills the global settings,
 * starts AdminServerCalls, pumps the web requests until both results are in and returns an
 * Outcome. The settings, the organic flag and the request log outlive a run, so they are reset or
 * drained around the tests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "engine/platform/WebRequest.h"
#include "engine/platform/sdk/AnalyticsSink.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/analytics/AdminProcess.h"
#include "game/play/AdminServerCalls.h"
#include "game/analytics/AttributionStartup.h"
#include "game/analytics/ICMgr.h"
#include "game/analytics/ServerSettings.h"
#include "game/analytics/WebRequestServerHttp.h"

namespace {

const char* kKey = "test-access-key-0123456789abcdef";
// The first value tells the two sources apart: 11 here, 30 in kServerPacing. RunStart looks at
// that element alone, so the two must keep different first values.
const InsertADPacing::Config kTable = {11, 22, 33, 44, 55, 66, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
const char* kServerPacing = "30|60|100|200|100|200|0.5|0.6|0.7|0.8|0.9|1";

// Both app_conf keys end in 1.0.3, the appVersion that RunStart sets, so the version has to change
// in both places together. The default arguments give the unrestricted case.
nlohmann::json Data(const std::string& country = "US", const std::string& adSwitch = "1") {
  nlohmann::json d = nlohmann::json::parse(R"({
    "country": {"info": "success", "status": 1, "data": {"country": "US", "is_block": 0}},
    "app_conf": {}, "faults": {}})");
  d["country"]["data"]["country"] = country;
  d["app_conf"]["app_ad_enable_1.0.3"] = adSwitch;
  d["app_conf"]["app_ad_enable_INTER_1.0.3"] = kServerPacing;
  return d;
}

// Takes the answers by value, so a table row can pass a fresh Data() and get it back with one
// fault added, keyed by the request path.
nlohmann::json WithFault(nlohmann::json d, const std::string& path, nlohmann::json fault) {
  d["faults"][path] = std::move(fault);
  return d;
}

// isChina starts as true, so a sequence whose switchDecided hook never ran cannot pass for an
// unrestricted one. Tests that expect the restriction have to check decided as well.
struct Outcome {
  bool decided = false;
  bool isChina = true;
  bool countryKnownAtDecision = false;
  bool pacingFromServer = false;
  int pauses = 0;
  std::vector<engine::WebRequestLogEntry> requests;
  std::vector<std::string> events;
};

// One start-up sequence against `url` with the given device language and attribution.
class AdminServerCallsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogLevel(engine::LogLevel::Error);
    ICMgr::Creat(scene)->SetSink(&sink);
    // Drops requests logged before this test, since the tests count the entries of their own
    // sequence.
    engine::WebRequests::DrainLog();
  }
  // Puts the static settings and the organic flag back, so nothing RunStart set carries over into
  // the next test.
  void TearDown() override {
    ServerSettings::Set(ServerSettings{});
    AttributionStartup::IsOrganic = true;
  }

  // Drives one whole sequence and blocks until it is over. `key` is the client's side only, so a
  // value other than the one the server was started with plays the wrong-key case; `twice` repeats
  // the attribution answer.
  Outcome RunStart(const std::string& url, const std::string& language = "English", bool organic = false,
                   double timeout = 2.0, bool twice = false, std::string key = kKey) {
    ServerSettings s;
    s.adminUrl = url;
    s.accessKey = std::move(key);
    s.appVersion = "1.0.3";
    s.systemLanguage = language;
    s.requestTimeoutSeconds = timeout;
    ServerSettings::Set(s);
    AttributionStartup::IsOrganic = organic;
    sink.Drain();

    WebRequestServerHttp http;
    InsertADPacing pacing;
    Outcome out;
    // The switchDecided hook needs the object that is itself built from the hooks. It goes through
    // this pointer, which is filled in after construction and before the sequence is started.
    AdminServerCalls* self = nullptr;
    AdminServerCalls::Hooks hooks;
    hooks.pause = [&] { ++out.pauses; };
    hooks.fallback = [] { return kTable; };
    hooks.switchDecided = [&](bool isChina) {
      out.decided = true;
      out.isChina = isChina;
      // Sampled inside the hook, because a reading after the loop would not show whether the
      // country was settled before the decision.
      out.countryKnownAtDecision = self->IsCountryKnown();
    };
    AdminServerCalls calls(&http, pacing, hooks);
    self = &calls;
    if (failedAttribution)
      calls.FailSetStart();
    else
      calls.SetStart();
    if (twice) calls.SetStart();
    // A guard against a hang, not a measurement.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The switch and the pacing are finished separately, so the loop waits for both. At the
    // longest time-out used here, 2 s, three requests in a row would take 6 s, well inside the 20
    // s limit.
    while (!(calls.IsSwitchDecided() && pacing.BIInsertADReturn) && std::chrono::steady_clock::now() < giveUp) {
      engine::WebRequests::Pump();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_TRUE(pacing.BIInsertADReturn);
    EXPECT_EQ(pacing.insertADCfg.size(), InsertADPacing::kConfigSize);
    // A failed size check above does not stop the test, so the empty() test protects the index. 30
    // is the first field of kServerPacing; the fallback would give 11.
    out.pacingFromServer = !pacing.insertADCfg.empty() && pacing.insertADCfg[0] == 30.0f;
    EXPECT_EQ(calls.IsChina, out.isChina);
    out.requests = engine::WebRequests::DrainLog();
    for (auto& e : sink.Drain()) out.events.push_back(e.name);
    return out;
  }

  engine::Scene scene;
  engine::sdk::AnalyticsSink sink;
  bool failedAttribution = false;
};

// The first row has nothing that restricts, and each later row changes one input, so a failing row
// names its condition. A missing answer counts as a reason to restrict, while the Portuguese row
// shows that a language other than English is not one by itself.
TEST(RestrictedModeDecisionTest, EveryCondition) {
  const WebData us{"success", 1, CountryData{"US", 0}};
  const WebData cn{"success", 1, CountryData{"CN", 0}};
  const WebData noData{"success", 1, std::nullopt};
  const BISwitchData open{"success", 1, "1"};
  const BISwitchData off{"success", 1, "0"};
  // The data still says "1", so this row restricts on the status alone.
  const BISwitchData status0{"success", 0, "1"};
  struct Case {
    const char* name;
    const char* language;
    std::optional<WebData> country;
    std::optional<BISwitchData> adSwitch;
    bool organic;
    bool isChina;
  };
  const Case cases[] = {
      {"all features", "English", us, open, false, false},
      {"organic install", "English", us, open, true, true},
      {"Chinese Traditional device", "ChineseTraditional", us, open, false, true},
      {"Chinese Simplified device", "ChineseSimplified", us, open, false, true},
      {"Chinese device", "Chinese", us, open, false, true},
      {"Portuguese device", "Portuguese", us, open, false, false},
      {"country CN", "English", cn, open, false, true},
      {"no country answer", "English", std::nullopt, open, false, true},
      {"country answer without data", "English", noData, open, false, true},
      {"switch off", "English", us, off, false, true},
      {"switch status 0", "English", us, status0, false, true},
      {"no switch answer", "English", us, std::nullopt, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AdminServerCalls::DecideIsChina(c.language, c.country, c.adSwitch, c.organic), c.isChina) << c.name;
}

// Separates a poor answer from none: an object with a missing or mistyped field still parses and
// keeps defaults, while text that is not an object, is cut off or is too long gives nothing.
TEST(AnswerParsingTest, FieldsByNameAndAnythingElseIsNoAnswer) {
  auto web = AdminServerCalls::AnalysisJSON(R"({"info":"ok","status":1,"data":{"country":"BR","is_block":1}})");
  ASSERT_TRUE(web && web->data);
  EXPECT_EQ(web->data->country, "BR");
  EXPECT_EQ(web->data->is_block, 1);
  auto partial = AdminServerCalls::AnalysisJSON(R"({"status":"1"})");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->status, 0) << "a field of the wrong type keeps its default";
  EXPECT_FALSE(partial->data);
  // The last text is well-formed and has the fields of a switch answer, so its length of over
  // 70,000 characters is what has to get it refused.
  for (const std::string& bad : {std::string(), std::string("<html>"), std::string("[1,2]"), std::string("null"),
                                std::string(R"({"data":"1")"),
                                R"({"status":1,"data":"1","pad":")" + std::string(70000, 'x') + "\"}"}) {
    // The message takes the first 20 characters, which keeps the long text out of the test output.
    EXPECT_FALSE(AdminServerCalls::AnalysisJSON(bad)) << bad.substr(0, 20);
    EXPECT_FALSE(AdminServerCalls::ParseBISwitchData(bad)) << bad.substr(0, 20);
  }
}

// The server run in which nothing restricts. SetStart is called twice, and the single pause,
// single event and three requests show that the second call starts nothing new.
TEST_F(AdminServerCallsTest, DemoServerAndACampaignInstallTurnEverythingOn) {
  AdminProcess server;
  ASSERT_TRUE(server.Start(Data(), kKey)) << AdminProcess::BinaryPath();
  Outcome out = RunStart(server.Url(), "English", false, 2.0, /*twice=*/true);
  EXPECT_TRUE(out.decided);
  EXPECT_FALSE(out.isChina);
  EXPECT_TRUE(out.countryKnownAtDecision);
  EXPECT_TRUE(out.pacingFromServer);
  EXPECT_EQ(out.pauses, 1);
  EXPECT_EQ(out.events, std::vector<std::string>{"return_appsflyer_organic_success"});
  // One sequence although the attribution answered twice; the country first; the key masked.
  // (Which event_key each POST carried shows in where the switch and the pacing came from.)
  ASSERT_EQ(out.requests.size(), 3u);
  EXPECT_EQ(out.requests[0].method, "GET");
  EXPECT_EQ(out.requests[0].url, server.Url() + "/server/country");
  for (size_t i = 1; i < 3; ++i) {
    EXPECT_EQ(out.requests[i].method, "POST");
    EXPECT_EQ(out.requests[i].url, server.Url() + "/server/app_conf");
    // Stops on a wrong count, because the next line indexes the form.
    ASSERT_EQ(out.requests[i].form.size(), 2u);
    EXPECT_EQ(out.requests[i].form[0], (std::pair<std::string, std::string>{"secret_key", "***"}));
  }
  // Looks through every form field and not just secret_key, so the key may not turn up under
  // another name either.
  for (const auto& request : out.requests)
    for (const auto& [name, value] : request.form) EXPECT_EQ(value.find(kKey), std::string::npos) << name;
}

// Each row must end restricted, with the country call settled before the decision even if it
// failed. The pacing is independent of that: a bad country answer leaves it to the server, while a
// bad app_conf answer or a wrong key sends it to the fallback.
TEST_F(AdminServerCallsTest, ServerAnswersThatRestrict) {
  struct Case {
    const char* name;
    nlohmann::json data;
    const char* language;
    bool organic;
    bool pacingFromServer;
    const char* key;
  };
  // The delay row answers after 1.5 s against the 0.5 s time-out the loop passes, so the client
  // gives up first. A time-out above 1.5 s would turn that row into a normal answer.
  const Case cases[] = {
      {"organic install", Data(), "English", true, true, kKey},
      {"Chinese Traditional device", Data(), "ChineseTraditional", false, true, kKey},
      {"country CN", Data("CN"), "English", false, true, kKey},
      {"switch data 0 (pacing still from the server)", Data("US", "0"), "English", false, true, kKey},
      {"wrong access key", Data(), "English", false, false, "not-the-key"},
      {"country garbage", WithFault(Data(), "/server/country", {{"mode", "garbage"}}), "English", false, true, kKey},
      {"country over the body cap", WithFault(Data(), "/server/country", {{"mode", "oversized"}}), "English", false,
       true, kKey},
      {"country valid JSON but oversized", WithFault(Data(), "/server/country", {{"mode", "oversized"}, {"bytes", 200000}}),
       "English", false, true, kKey},
      {"country error status", WithFault(Data(), "/server/country", {{"mode", "status"}, {"status", 500}}), "English",
       false, true, kKey},
      {"country slower than the time-out", WithFault(Data(), "/server/country", {{"mode", "delay"}, {"seconds", 1.5}}),
       "English", false, true, kKey},
      {"app_conf garbage", WithFault(Data(), "/server/app_conf", {{"mode", "garbage"}}), "English", false, false, kKey},
      {"app_conf error status", WithFault(Data(), "/server/app_conf", {{"mode", "status"}, {"status", 503}}), "English",
       false, false, kKey},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new server per row keeps one row's fault from reaching the next. It is started with kKey
    // throughout; c.key goes to the client.
    AdminProcess server;
    ASSERT_TRUE(server.Start(c.data, kKey));
    Outcome out = RunStart(server.Url(), c.language, c.organic, 0.5, false, c.key);
    EXPECT_TRUE(out.decided);
    EXPECT_TRUE(out.isChina);
    EXPECT_TRUE(out.countryKnownAtDecision);
    EXPECT_EQ(out.pacingFromServer, c.pacingFromServer);
    EXPECT_EQ(out.pauses, 1);
  }
}

TEST_F(AdminServerCallsTest, NoServerAtAllRestrictsAndFallsBackToTheTables) {
  int port = 0;
  {
    AdminProcess gone;  // a port that was just free and is closed again
    ASSERT_TRUE(gone.Start(Data(), kKey));
    port = gone.Port();
  }
  // Makes RunStart call FailSetStart. A failed attribution still has to run the sequence, with its
  // one pause, a decision and a full pacing table, and it reports the fail event instead of the
  // success one.
  failedAttribution = true;
  Outcome out = RunStart("http://127.0.0.1:" + std::to_string(port), "English", false, 0.5);
  EXPECT_TRUE(out.decided);
  EXPECT_TRUE(out.isChina);
  EXPECT_FALSE(out.pacingFromServer);
  EXPECT_EQ(out.pauses, 1);
  EXPECT_EQ(out.events, std::vector<std::string>{"return_appsflyer_organic_fail"});
}

}  // namespace
