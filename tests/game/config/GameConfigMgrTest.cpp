/*
 * Loads the complete configuration through GameConfigMgr and checks the tables it publishes as
 * static members. The fixture's Load builds an AssetLoader and a ConfigMgr on a chosen folder,
 * then passes the manager, a language and a seeded random source to LoadConfig and returns its
 * errors. Since the tables are static, they would outlive a test if they were not cleared after
 * it.
 */
#include "game/config/GameConfigMgr.h"

#include <gtest/gtest.h>

#include "TempAssets.h"

namespace {
class GameConfigMgrTest : public ::testing::Test {
 protected:
  // Runs before the fixture's members are destroyed, so the tables are dropped while random,
  // loader and mgr still exist.
  void TearDown() override { GameConfigMgr::Clear(); }
  ConfigErrors Load(const std::filesystem::path& base, const std::string& language) {
    engine::AssetLoaderDesc desc;
    desc.basePath = base;
    loader = std::make_unique<engine::AssetLoader>(desc);
    mgr = std::make_unique<ConfigMgr>(*loader);
    return GameConfigMgr::LoadConfig(*mgr, language, random);
  }
  engine::Random random{99};
  std::unique_ptr<engine::AssetLoader> loader;
  std::unique_ptr<ConfigMgr> mgr;
};
}  // namespace

TEST_F(GameConfigMgrTest, ShippedTablesLoadForEverySet) {
  for (const char* language : {"English", "Indonesian", "Portuguese"}) {
    ConfigErrors errors = Load(std::filesystem::path(CUBEMERGE_SOURCE_DIR) / "assets", language);
    // ADD_FAILURE records an error and goes on, so every problem of a set is listed before the
    // ASSERT below stops the test ahead of any null table.
    for (const ConfigError& error : errors) ADD_FAILURE() << error.ToString();
    ASSERT_TRUE(GameConfigMgr::constData && GameConfigMgr::WeightConfig && GameConfigMgr::RateWeightConfig &&
                GameConfigMgr::BaseConfig && GameConfigMgr::languageConfig);
    EXPECT_GT(GameConfigMgr::constData->UserDistinction, 0);
    EXPECT_GT(GameConfigMgr::BaseConfig->GetGameCoinMinNeedCoin(), 0);
    EXPECT_EQ(GameConfigMgr::languageConfig->GetStrByKey("成功！", "English"), "Success!");
  }
}

TEST_F(GameConfigMgrTest, SystemLanguagePicksOneWholeSet) {
  // Mark every Indonesian table so that a table read from the wrong set shows.
  TempAssets assets(true);
  const std::string indo = "Config/XmlConfig/Indonesian/";
  // Replace gives 0 when the text is absent. Without this check a changed shipped table would
  // leave the set unmarked, and both sets would look alike.
  ASSERT_GT(assets.Replace(indo + "WeightConfig.xml", "<LauncherBoxWeight Min=\"3\" Max=\"6\" />",
                           "<LauncherBoxWeight Min=\"2\" Max=\"9\" />"), 0);
  ASSERT_GT(assets.Replace(indo + "RateWeightConfig.xml", "<RateWeight Rate=\"1.1\" Weight=\"40\" />",
                           "<RateWeight Rate=\"10\" Weight=\"40\" />"), 0);
  ASSERT_GT(assets.Replace(indo + "BaseConfig.xml", "<MinCoinData min=\"500000\" />", "<MinCoinData min=\"400000\" />"), 0);
  ASSERT_GT(assets.Replace(indo + "LanguageConfig.xml", "value=\"Success!\"", "value=\"Sukses!\""), 0);

  // The match is on the exact name: "indonesian" in lower case gets the Default set, just as
  // "Portuguese" does.
  struct Case {
    const char* language;
    bool indonesian;
  } cases[] = {{"Indonesian", true}, {"English", false}, {"Portuguese", false}, {"indonesian", false}, {"", false}};
  for (const Case& c : cases) {
    ConfigErrors errors = Load(assets.Root(), c.language);
    ASSERT_TRUE(errors.empty()) << c.language << ": " << errors[0].ToString();
    EXPECT_EQ(GameConfigMgr::TableFolder(c.language), c.indonesian ? "Indonesian" : "Default");
    EXPECT_EQ(GameConfigMgr::WeightConfig->LauncherBoxWeight.Max, c.indonesian ? 9 : 6) << c.language;
    EXPECT_EQ(GameConfigMgr::RateWeightConfig->CashOutRateCoinWeightDatas[0].Rate, c.indonesian ? 10.0f : 1.1f);
    EXPECT_EQ(GameConfigMgr::BaseConfig->MinCoinData.min, c.indonesian ? 400000 : 500000);
    EXPECT_EQ(GameConfigMgr::languageConfig->GetStrByKey("成功！", "English"), c.indonesian ? "Sukses!" : "Success!");
  }
}

TEST_F(GameConfigMgrTest, BadTableStopsWithFileLineAndField) {
  TempAssets assets(true);
  // Keeps the line of the edit, which the reported error must name.
  const int line = assets.Replace("Config/XmlConfig/Default/BaseConfig.xml", "<BubbleCount BubbleCount=\"5\" />",
                                  "<BubbleCount BubbleCount=\"five\" />");
  ASSERT_GT(line, 0);
  assets.Replace("Config/AssetConfig/ConstData.asset", "UserDistinction = 3", "UserDistinction = three");
  ConfigErrors errors = Load(assets.Root(), "English");
  // One error from each edited file, the constants first: a bad constants file does not keep the
  // tables after it from being read.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].file.find("ConstData.asset"), std::string::npos);
  EXPECT_EQ(errors[0].field, "UserDistinction");
  EXPECT_NE(errors[1].file.find("Default/BaseConfig.xml"), std::string::npos);
  EXPECT_EQ(errors[1].line, line);
  EXPECT_EQ(errors[1].field, "BubbleCount");
  EXPECT_FALSE(GameConfigMgr::BaseConfig);
  EXPECT_FALSE(GameConfigMgr::constData);
  // The untouched table is still published, so callers must go by the returned errors and not by
  // one table being present.
  EXPECT_TRUE(GameConfigMgr::WeightConfig);
}

TEST_F(GameConfigMgrTest, DrawsUseTheGivenRandomSource) {
  const auto base = std::filesystem::path(CUBEMERGE_SOURCE_DIR) / "assets";
  ASSERT_TRUE(Load(base, "English").empty());
  std::vector<float> first;
  for (int i = 0; i < 20; ++i) first.push_back(GameConfigMgr::WeightConfig->GetCoinCount(0.1f));
  // Going back to the fixture's seed replays the sequence. The exact match of 20 draws needs
  // GetCoinCount to draw from this source alone, and loading to take no numbers from it, because
  // the first run starts after Load.
  random.Seed(99);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(GameConfigMgr::WeightConfig->GetCoinCount(0.1f), first[static_cast<size_t>(i)]);
}
