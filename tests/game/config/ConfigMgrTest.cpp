/*
 * Exercises ConfigMgr against a scratch asset folder: lookup by path and by type, caching, forced
 * reload, error records and the release of raw file assets. The fixture writes two small table
 * files and points an AssetLoader at their folder. Each test then builds its own ConfigMgr on that
 * loader, so cached tables do not carry over between tests.
 */
#include "game/config/ConfigMgr.h"

#include <gtest/gtest.h>

#include "TempAssets.h"
#include "game/config/BaseConfig.h"

namespace {
// A table with an Init hook and a default path, as the loader treats them.
struct CountingTable {
  static constexpr const char* kXmlRoot = "CountingTable";
  static constexpr const char* kCfgPath = "Config/Counting.xml";
  static const ConfigSchema<CountingTable>& Bind() {
    using namespace configbind;
    static const ConfigSchema<CountingTable> schema{Attr("Value", &CountingTable::Value)};
    return schema;
  }
  void Init() { ++initCalls; }
  int Value = 0;
  // Counted per object: 1 on a returned table shows that the hook ran exactly once for it.
  int initCalls = 0;
};

// Declares no kCfgPath, so a lookup by type has no file to turn to and must come back empty.
struct NoPathTable {
  static constexpr const char* kXmlRoot = "NoPathTable";
  static const ConfigSchema<NoPathTable>& Bind() {
    static const ConfigSchema<NoPathTable> schema{};
    return schema;
  }
};

class ConfigMgrTest : public ::testing::Test {
 protected:
  ConfigMgrTest() : assets(false) {
    assets.Write("assets/Config/Counting.xml", "<CountingTable Value=\"1\" />");
    assets.Write("assets/Config/Other.json", "{\"Value\": 7}");
    engine::AssetLoaderDesc desc;
    desc.basePath = assets.Path("assets");
    loader = std::make_unique<engine::AssetLoader>(desc);
  }
  // Declared before loader and so destroyed after it: the folder goes away only once the loader is
  // gone.
  TempAssets assets;
  std::unique_ptr<engine::AssetLoader> loader;
};
}  // namespace

TEST_F(ConfigMgrTest, GetByPathReplacesTheEarlierTable) {
  ConfigMgr mgr(*loader);
  auto first = mgr.Get<CountingTable>(std::string("Config/Counting.xml"));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Value, 1);
  EXPECT_EQ(first->initCalls, 1);
  // Changing the file on disk makes the source visible: a Value of 2 can only come from a new
  // read, not from the first table.
  assets.Write("assets/Config/Counting.xml", "<CountingTable Value=\"2\" />");
  auto second = mgr.Get<CountingTable>(std::string("Config/Counting.xml"));
  ASSERT_TRUE(second);
  EXPECT_NE(first.get(), second.get());
  EXPECT_EQ(second->Value, 2);
  EXPECT_EQ(second->initCalls, 1);
  EXPECT_EQ(mgr.Get<CountingTable>().get(), second.get());  // by type: the map's entry
  // If only bool and std::string were accepted, overload resolution would prefer the built-in
  // pointer-to-bool conversion and take the literal as the flag.
  auto json = mgr.Get<CountingTable>("Config/Other.json");  // a literal is a path, not a reload flag
  ASSERT_TRUE(json);
  EXPECT_EQ(json->Value, 7);
}

TEST_F(ConfigMgrTest, PathOfNoKnownKindGivesDefaultsWithoutReading) {
  ConfigMgr mgr(*loader);
  // Without an extension the path is not matched to Counting.xml, so Value stays 0 instead of 1,
  // yet Init still runs.
  auto table = mgr.Get<CountingTable>(std::string("Config/Counting"));
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Value, 0);
  EXPECT_EQ(table->initCalls, 1);
  EXPECT_FALSE(loader->IsLoaded("Config/Counting.xml"));
  EXPECT_TRUE(mgr.LastErrors().empty());
}

TEST_F(ConfigMgrTest, ByTypeUsesTheDefaultPathOrLogsWithout) {
  ConfigMgr mgr(*loader);
  auto table = mgr.Get<CountingTable>();
  ASSERT_TRUE(table);
  EXPECT_EQ(table->Value, 1);
  EXPECT_EQ(mgr.Get<CountingTable>().get(), table.get());  // cached
  EXPECT_NE(mgr.Get<CountingTable>(true).get(), table.get());
  EXPECT_FALSE(mgr.Get<NoPathTable>());
  mgr.Remove<CountingTable>();
  EXPECT_NE(mgr.Get<CountingTable>().get(), table.get());
}

TEST_F(ConfigMgrTest, FailuresComeBackEmptyWithTheirPlace) {
  ConfigMgr mgr(*loader);
  EXPECT_FALSE(mgr.Get<BaseConfig>(std::string("Config/Missing.xml")));
  ASSERT_EQ(mgr.LastErrors().size(), 1u);
  EXPECT_EQ(mgr.LastErrors()[0].reason, "file not found");

  assets.Write("assets/Config/Bad.xml", "<BaseConfig>\n  <MinCoinData min=\"none\" />\n</BaseConfig>\n");
  EXPECT_FALSE(mgr.Get<BaseConfig>(std::string("Config/Bad.xml")));
  // Still 1 after a second failure: the earlier "file not found" entry is gone, so the list covers
  // the latest load only.
  ASSERT_EQ(mgr.LastErrors().size(), 1u);
  EXPECT_EQ(mgr.LastErrors()[0].line, 2);
  EXPECT_EQ(mgr.LastErrors()[0].field, "min");
  EXPECT_NE(mgr.LastErrors()[0].file.find("Bad.xml"), std::string::npos);
}

TEST_F(ConfigMgrTest, FileAssetsAreReleasedAfterEachLoadOrAfterPreloads) {
  ConfigMgr mgr(*loader);
  mgr.Get<CountingTable>(std::string("Config/Counting.xml"));
  EXPECT_EQ(mgr.QueuedAssetCount(), 0u);
  EXPECT_FALSE(loader->IsLoaded("Config/Counting.xml"));

  // During preloads the assets stay queued and go together at the end.
  mgr.Preload<CountingTable, NoPathTable>();
  EXPECT_EQ(mgr.QueuedAssetCount(), 0u);
  EXPECT_FALSE(loader->IsLoaded("Config/Counting.xml"));
  ASSERT_TRUE(mgr.Get<CountingTable>());
}
