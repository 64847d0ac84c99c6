#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/Settings.h"

using namespace engine;

TEST(SettingsTest, DefaultsAreTheShippedValues) {
  const Settings s;
  EXPECT_EQ(s.adminAccessKey, "Qm4TzR8wLp2VxN6cHs0JdYk3Fa7GbU1e");
  EXPECT_EQ(s.appVersion, "1.0.3");
  EXPECT_EQ(s.attribution, AttributionMode::NonOrganic);
  EXPECT_EQ(s.rewardedAd, "reward");
  EXPECT_EQ(s.interstitialAd, "show");
}

TEST(SettingsTest, AFileOverridesWhatItNamesAndKeepsTheRest) {
  Settings s;
  std::string error;
  ASSERT_TRUE(Settings::Parse(R"(
admin_url = "https://admin.example.test:8443/"
analytics_url = "http://127.0.0.1:9000/bi/login"
admin_access_key = "local-key"
app_version = "1.0.7"
attribution = "organic"
attribution_delay = 2
rewarded_ad = "skip"
interstitial_ad = "notready"
ad_seconds = 0.5
privacy_url = "https://example.test/legal/privacy/"
store_url = "http://store.example.test/app?id=cube"
)",
                              "settings.toml", s, error))
      << error;
  EXPECT_EQ(s.adminUrl, "https://admin.example.test:8443");  // no trailing slash
  EXPECT_EQ(s.analyticsUrl, "http://127.0.0.1:9000/bi/login");
  EXPECT_EQ(s.adminAccessKey, "local-key");
  EXPECT_EQ(s.appVersion, "1.0.7");
  EXPECT_EQ(s.packageId, Settings().packageId);
  EXPECT_EQ(s.attribution, AttributionMode::Organic);
  EXPECT_DOUBLE_EQ(s.attributionDelay, 2.0);
  EXPECT_EQ(s.rewardedAd, "skip");
  EXPECT_EQ(s.interstitialAd, "notready");
  EXPECT_DOUBLE_EQ(s.adSeconds, 0.5);
  EXPECT_EQ(s.privacyUrl, "https://example.test/legal/privacy");
  EXPECT_EQ(s.termsUrl, Settings().termsUrl);
  EXPECT_EQ(s.storeUrl, "http://store.example.test/app?id=cube");
}

TEST(SettingsTest, ABadFileNamesFileLineAndReasonAndChangesNothing) {
  struct Case {
    const char* text;
    const char* expected;  // the whole "file:line: reason" start
  };
  const Case cases[] = {
      {"admin_url = \"http://a\"\nadmin_url = \"http://b\"\n", "game.toml:2: "},
      {"\n\nattribution = \"sometimes\"\n", "game.toml:3: attribution must be one of organic | non-organic"},
      {"rewarded_ad = \"always\"\n", "game.toml:1: rewarded_ad must be one of reward | skip | fail | notready"},
      {"interstitial_ad = 1\n", "game.toml:1: interstitial_ad must be a string"},
      {"admin_url = \"ftp://host\"\n", "game.toml:1: admin_url must be an http:// or https:// address"},
      {"admin_url = \"http://\"\n", "game.toml:1: admin_url must be an http:// or https:// address"},
      {"admin_url = \"http://host:99999\"\n", "game.toml:1: admin_url must be an http:// or https:// address"},
      {"admin_url = \"http://host/a b\"\n", "game.toml:1: admin_url must be an http:// or https:// address"},
      {"terms_url = \"javascript:alert(1)\"\n", "game.toml:1: terms_url must be an http:// or https:// address"},
      {"store_url = 5\n", "game.toml:1: store_url must be a string"},
      {"privacy_url = \"\"\n", "game.toml:1: privacy_url must be an http:// or https:// address"},
      {"ad_seconds = -1\n", "game.toml:1: ad_seconds must be between 0 and 3600"},
      {"attribution_delay = \"soon\"\n", "game.toml:1: attribution_delay must be a number of seconds"},
      {"app_version = \"1.0\"\n", "game.toml:1: app_version must look like 1.0.3"},
      {"admin_access_key = \"\"\n", "game.toml:1: admin_access_key must not be empty"},
      {"\nadmin_urll = \"http://a\"\n", "game.toml:2: unknown setting 'admin_urll'"},
      {"admin_url = \"http://a\n", "game.toml:1: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Settings s;
    s.adminUrl = "http://unchanged";
    std::string error;
    EXPECT_FALSE(Settings::Parse(c.text, "game.toml", s, error));
    EXPECT_TRUE(error.starts_with(c.expected)) << error;
    EXPECT_GT(error.size(), std::string(c.expected).size() - 1);
    EXPECT_EQ(s.adminUrl, "http://unchanged");
  }
}

TEST(SettingsTest, LoadReadsAFileAndReportsAMissingOne) {
  const std::string path = testing::TempDir() + "cm-settings-test.toml";
  {
    std::ofstream out(path);
    out << "package_id = \"com.example.test\"\n\nad_seconds = \"long\"\n";
  }
  Settings s;
  std::string error;
  EXPECT_FALSE(Settings::Load(path, s, error));
  EXPECT_EQ(error, path + ":3: ad_seconds must be a number of seconds");
  EXPECT_EQ(s.packageId, Settings().packageId);
  EXPECT_FALSE(Settings::Load(path + ".missing", s, error));
  EXPECT_TRUE(error.starts_with(path + ".missing:0: ")) << error;
  std::remove(path.c_str());
}

TEST(SettingsTest, TheAccessKeyNeverAppearsInTheLogLine) {
  Settings s;
  s.adminAccessKey = "very-secret-value";
  const std::string line = s.ToLogString();
  EXPECT_EQ(line.find("very-secret-value"), std::string::npos);
  EXPECT_NE(line.find("admin_access_key=***"), std::string::npos);
  EXPECT_NE(line.find(s.adminUrl), std::string::npos);
}
