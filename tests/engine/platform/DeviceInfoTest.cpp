/*
 * Checks how DeviceInfo picks a language name and keeps a device identifier. An explicitly set
 * language wins over LC_ALL, which wins over LANG, and locale strings are mapped to names. The
 * identifier is a UUID kept in a device_id file in the data folder: a valid one is read back, a
 * garbled one is replaced, and a missing folder still yields a stable id.
 */
#include "engine/platform/DeviceInfo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace engine {
namespace {

TEST(DeviceInfoTest, LocalesMapToTheGamesLanguageNames) {
  // Encoding and modifier suffixes make no difference. The region matters for Chinese: CN gives
  // simplified, TW and HK traditional, and none plain "Chinese".
  const std::pair<const char*, const char*> cases[] = {
      {"id_ID.UTF-8", "Indonesian"}, {"in_ID", "Indonesian"},         {"pt_BR.UTF-8", "Portuguese"},
      {"pt", "Portuguese"},          {"zh_CN.UTF-8", "ChineseSimplified"}, {"zh_TW", "ChineseTraditional"},
      {"zh_HK", "ChineseTraditional"}, {"zh-Hant", "ChineseTraditional"}, {"zh", "Chinese"},
      {"en_US.UTF-8", "English"},    {"C", "English"},              {"POSIX", "English"},
      {"", "English"},               {"de_DE@euro", "German"},      {"xx_YY", "Unknown"},
  };
  for (auto [locale, name] : cases) EXPECT_EQ(DeviceInfo::LanguageFromLocale(locale), name) << locale;
  EXPECT_TRUE(DeviceInfo::IsLanguageName("Indonesian"));
  EXPECT_TRUE(DeviceInfo::IsLanguageName("ChineseTraditional"));
  EXPECT_FALSE(DeviceInfo::IsLanguageName("indonesian"));
}

TEST(DeviceInfoTest, LangFlagWinsOverTheLocaleAndLcAllOverLang) {
  std::map<std::string, std::string> env = {{"LANG", "pt_BR.UTF-8"}, {"LC_ALL", "id_ID.UTF-8"}};
  DeviceInfoDesc d;
  // Captures env by reference, so the erase below is seen by the DeviceInfo objects built after
  // it.
  d.env = [&](const char* n) -> std::optional<std::string> {
    auto it = env.find(n);
    return it == env.end() ? std::nullopt : std::optional<std::string>(it->second);
  };
  EXPECT_EQ(DeviceInfo(d).GetSystemLanguage(), "Indonesian");
  env.erase("LC_ALL");
  EXPECT_EQ(DeviceInfo(d).GetSystemLanguage(), "Portuguese");
  d.language = "ChineseSimplified";
  EXPECT_EQ(DeviceInfo(d).GetSystemLanguage(), "ChineseSimplified");
}

class DeviceIdTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without shuffling the seed is 0, so the name can repeat between runs; leftovers are
    // therefore removed before the folder is made.
    dir = std::filesystem::temp_directory_path() /
          ("cm_device_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  DeviceInfo Make() {
    DeviceInfoDesc d;
    d.dataDir = dir;
    d.appVersion = "1.0.3";
    d.packageId = "com.example.cubemerge";
    return DeviceInfo(d);
  }
  std::filesystem::path dir;
};

TEST_F(DeviceIdTest, TheIdIsMadeOnceAndKeptAcrossStarts) {
  DeviceInfo first = Make();
  const std::string id = first.GetDeviceUniqueIdentifier();
  EXPECT_TRUE(DeviceInfo::IsUuid(id));
  // Index 14 starts the third group: 8 digits, a dash, 4 digits and a dash come before it.
  EXPECT_EQ(id[14], '4');  // version 4
  EXPECT_TRUE(std::filesystem::exists(dir / "device_id"));
  // The second object shares only the folder with the first, so an equal id must have come from
  // the file.
  DeviceInfo second = Make();
  EXPECT_EQ(second.GetDeviceUniqueIdentifier(), id);
  EXPECT_EQ(second.GetAppVersion(), "1.0.3");
  EXPECT_EQ(second.GetPackageId(), "com.example.cubemerge");
  EXPECT_NE(DeviceInfo::NewUuid(), DeviceInfo::NewUuid());
}

TEST_F(DeviceIdTest, AGarbledIdFileIsReplacedWithAFreshId) {
  std::ofstream(dir / "device_id") << "not-a-uuid\n";
  DeviceInfo info = Make();
  const std::string id = info.GetDeviceUniqueIdentifier();
  EXPECT_TRUE(DeviceInfo::IsUuid(id));
  std::ifstream in(dir / "device_id");
  std::string stored;
  std::getline(in, stored);
  EXPECT_EQ(stored, id);
}

TEST_F(DeviceIdTest, AnUnwritableFolderStillGivesAnIdForTheRun) {
  DeviceInfoDesc d;
  // Neither level exists, and the id must still be valid and the same on the second call.
  d.dataDir = dir / "missing" / "deeper";
  DeviceInfo info(d);
  const std::string id = info.GetDeviceUniqueIdentifier();
  EXPECT_TRUE(DeviceInfo::IsUuid(id));
  EXPECT_EQ(info.GetDeviceUniqueIdentifier(), id);
}

}  // namespace
}  // namespace engine
