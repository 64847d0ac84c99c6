/*
 * Checks the ad hub, which builds one provider per usable configuration and passes each request on
 * to them. Most tests plug in providers that write their calls to a shared trace, so both the
 * order and the number of calls can be compared. The configuration list and the provider registry
 * are static, so the fixture saves and restores the list around each test. The last test runs the
 * built-in configuration against the simulated network, driven by scene steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/sdk/AdNetwork.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "game/ads/ADMgr.h"
#include "game/ads/RavoADConfig.h"
#include "game/ads/RavoADMgr.h"

namespace {

// Global because the providers are made inside registered factories and owned by the hub. Calls
// from all of them land in one list, which shows their order across providers.
std::vector<std::string> g_trace;

// A provider that notes each call with its name, and answers ADIsReady as configured.
class NotingProvider : public ADMgrBase {
 public:
  explicit NotingProvider(std::string name) : m_name(std::move(name)) {}
  void Init(std::shared_ptr<const ADConfigBase> c) override {
    m_ready = c->isDebug;
    Note("Init");
  }
  // Notes whether a record arrived, so a test can see that the hub replaces a null one before
  // passing it on.
  void LoadAwardAD(ADStructPtr r) override { Note("LoadAwardAD:" + std::string(r ? "record" : "null")); }
  void PlayAwardAD(ADStructPtr) override { Note("PlayAwardAD"); }
  void LoadInsertAD(ADStructPtr) override { Note("LoadInsertAD"); }
  void PlayInsertAD(ADStructPtr) override { Note("PlayInsertAD"); }
  void CreateBannerAD() override { Note("CreateBannerAD"); }
  void ShowBannerAD() override { Note("ShowBannerAD"); }
  void HideBannerAD() override { Note("HideBannerAD"); }
  bool ADIsReady(int) override {
    Note("ADIsReady");
    return m_ready;
  }

 private:
  void Note(const std::string& what) { g_trace.push_back(m_name + "." + what); }
  std::string m_name;
  bool m_ready = false;
};

class TestConfig : public ADConfigBase {
 public:
  explicit TestConfig(std::string path, bool enabled, bool ready = false) : m_path(std::move(path)) {
    isEnabled = enabled;
    isDebug = ready;  // the noting provider reads its readiness from here
  }
  std::string AdMgrPath() const override { return m_path; }

 private:
  std::string m_path;
};

class ADMgrTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetLogLevel(engine::LogLevel::Error);
    g_trace.clear();
    // The name is the key that a configuration's AdMgrPath has to match; a path with no registered
    // factory yields no provider.
    ADMgr::RegisterProvider("Test.A", [] { return std::make_unique<NotingProvider>("A"); });
    ADMgr::RegisterProvider("Test.B", [] { return std::make_unique<NotingProvider>("B"); });
    saved = ADMgr::GetConfigAssets();
  }
  // Puts the earlier list back, since the scene test below relies on the built-in configuration.
  void TearDown() override { ADMgr::SetConfigAssets(saved); }

  engine::Scene scene;
  std::vector<std::shared_ptr<const ADConfigBase>> saved;
};

TEST_F(ADMgrTest, CreatTwiceGivesOneHubBuiltOnce) {
  ADMgr::SetConfigAssets({std::make_shared<TestConfig>("Test.A", true)});
  ADMgr* first = ADMgr::Creat(scene);
  ADMgr* second = ADMgr::Creat(scene);
  EXPECT_EQ(first, second);
  EXPECT_EQ(ADMgr::Instance(), first);
  EXPECT_EQ(first->GetObject().GetName(), "ADMgr");
  // A single Init in the trace shows that the second call returned the existing hub without
  // building its providers again.
  EXPECT_EQ(g_trace, std::vector<std::string>{"A.Init"});
}

TEST_F(ADMgrTest, EveryRequestReachesEnabledProvidersInOrder) {
  // Of the four entries only the first and last count: the second is disabled and the third names
  // an unknown provider. Test.B is listed twice, but only its enabled entry yields a provider.
  ADMgr::SetConfigAssets({std::make_shared<TestConfig>("Test.A", true), std::make_shared<TestConfig>("Test.B", false),
                          std::make_shared<TestConfig>("Unknown.Provider", true),
                          std::make_shared<TestConfig>("Test.B", true, true)});
  ADMgr* hub = ADMgr::Creat(scene);
  ASSERT_EQ(hub->ADBases.size(), 2u) << "disabled and unknown providers are skipped";
  g_trace.clear();
  hub->LoadAwardAD(nullptr);
  hub->PlayInsertAD(std::make_shared<ADStruct>());
  hub->HideBannerAD();
  EXPECT_EQ(g_trace, (std::vector<std::string>{"A.LoadAwardAD:record", "B.LoadAwardAD:record", "A.PlayInsertAD",
                                                "B.PlayInsertAD", "A.HideBannerAD", "B.HideBannerAD"}));
  g_trace.clear();
  // A is configured as not ready, so the hub goes on to ask B, which says yes.
  EXPECT_TRUE(hub->ADIsReady(1));
  EXPECT_EQ(g_trace, (std::vector<std::string>{"A.ADIsReady", "B.ADIsReady"}));
}

TEST_F(ADMgrTest, ReadyStopsAtTheFirstYesAndAnEmptyListSaysNo) {
  ADMgr::SetConfigAssets({std::make_shared<TestConfig>("Test.A", true, true), std::make_shared<TestConfig>("Test.B", true)});
  ADMgr* hub = ADMgr::Creat(scene);
  g_trace.clear();
  EXPECT_TRUE(hub->ADIsReady(0));
  // B is missing from the trace because A's yes already settles the answer.
  EXPECT_EQ(g_trace, std::vector<std::string>{"A.ADIsReady"});
  // Initialising with an empty list drops the providers built before, leaving nobody to ask or to
  // play an ad.
  hub->Init({});
  EXPECT_FALSE(hub->ADIsReady(0));
  hub->PlayAwardAD(std::make_shared<ADStruct>());  // dropped silently
}

TEST_F(ADMgrTest, RavoProviderOnlyLogsAndIsNeverReady) {
  auto ravo = std::make_shared<RavoADConfig>();
  ravo->isEnabled = true;
  ADMgr::SetConfigAssets({ravo});
  ADMgr* hub = ADMgr::Creat(scene);
  ASSERT_EQ(hub->ADBases.size(), 1u);
  auto* provider = dynamic_cast<RavoADMgr*>(hub->ADBases[0].get());
  ASSERT_NE(provider, nullptr);
  int callbacks = 0;
  auto record = std::make_shared<ADStruct>();
  // One counter behind all three callbacks is enough, since none of them may fire.
  record->successCallback = record->failback = record->successShow = [&] { ++callbacks; };
  hub->LoadAwardAD(record);
  hub->PlayAwardAD(record);
  hub->LoadInsertAD(record);
  hub->PlayInsertAD(record);
  hub->CreateBannerAD();
  hub->ShowBannerAD();
  hub->HideBannerAD();
  EXPECT_EQ(provider->GetLoggedCount(), 7);
  EXPECT_EQ(callbacks, 0);
  EXPECT_FALSE(hub->ADIsReady(1));
}

}  // namespace

namespace {

// The built-in configuration over the process-wide simulated network, stepped by the scene.
TEST(ADMgrSceneTest, BuiltInProviderPaysARewardedAdAsTheSceneRuns) {
  engine::SetLogLevel(engine::LogLevel::Error);
  engine::Scene scene;
  // The default network is shared by the whole process, so state left by earlier code has to be
  // cleared before this test sets its own behaviour.
  engine::sdk::AdNetwork::Default().Reset();
  engine::sdk::AdBehaviour behaviour;
  behaviour.seconds = 1.0f;
  engine::sdk::AdNetwork::Default().SetBehaviour(behaviour);
  ADMgr* hub = ADMgr::Creat(scene);
  ASSERT_EQ(hub->ADBases.size(), 1u);
  hub->LoadAwardAD(nullptr);
  // Loading takes time in the simulation; 80 frames of 0.0125 s give it 1 s.
  for (int i = 0; i < 80; ++i) scene.Step(0.0125f);
  ASSERT_TRUE(hub->ADIsReady(static_cast<int>(ADHandle::PLAY_REWARD)));
  int paid = 0, shown = 0;
  auto record = std::make_shared<ADStruct>();
  record->adInfo = "01";
  record->successCallback = [&] { ++paid; };
  record->successShow = [&] { ++shown; };
  hub->PlayAwardAD(record);
  // Half a second in, the ad has been reported as shown but not yet rewarded.
  for (int i = 0; i < 40; ++i) scene.Step(0.0125f);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(paid, 0) << "still on screen";
  ASSERT_TRUE(engine::sdk::AdNetwork::Default().GetShownAd().has_value());
  // These 60 frames bring the total to 1.25 s, past the configured 1 s, so the ad has closed and
  // paid exactly once.
  for (int i = 0; i < 60; ++i) scene.Step(0.0125f);
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(engine::sdk::AdNetwork::Default().GetShownAd().has_value());
}

}  // namespace
