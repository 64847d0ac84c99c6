/*
 * Exercises AssetLoader against a throwaway folder tree: resolving keys, refusing keys that lead
 * out of the asset folder, serving a key prefix from a generator, caching, and asynchronous loads
 * delivered by PumpCompletions. The fixture writes a few small files before each test and deletes
 * the tree afterwards, and each test builds its own loader on that tree. One file sits beside the
 * asset folder, so a key that escaped would find something real.
 */
#include "engine/platform/AssetLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace fs = std::filesystem;
using engine::AnyAsset;
using engine::AssetLoader;
using engine::AssetLoaderDesc;
using engine::TextAsset;

namespace {
class AssetLoaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The random suffix keeps test processes running at the same time out of each other's folders.
    m_root = fs::temp_directory_path() / ("cm_assets_" + std::to_string(std::random_device{}()));
    m_base = m_root / "assets";
    Write("Config/AssetConfig/ConstData.asset", "asset ConstData\n");
    Write("Config/XmlConfig/Default/BaseConfig.xml", "<BaseConfig/>");
    Write("UI/UIWindow/UIMainPanel.xml", "<Window/>");
    // Lands in m_root/secret.txt: outside the loader's base, yet still inside the tree that
    // TearDown removes.
    Write("../secret.txt", "outside");
  }
  void TearDown() override { fs::remove_all(m_root); }
  void Write(const std::string& relative, const std::string& text) {
    fs::path path = m_base / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // caller goes on. An existing file is overwritten.
    std::ofstream(path) << text;
  }
  AssetLoader MakeLoader() {
    AssetLoaderDesc desc;
    desc.basePath = m_base;
    return AssetLoader(desc);
  }
  fs::path m_root;
  fs::path m_base;
};

struct Cube {
  int number = 0;
};
}  // namespace

TEST_F(AssetLoaderTest, ResolvesTheKeysTheGameUses) {
  AssetLoader loader = MakeLoader();
  auto base = loader.Load<TextAsset>("Assets/Resources/Config/XmlConfig/Default/BaseConfig.xml");
  ASSERT_TRUE(base);
  EXPECT_EQ(base->text, "<BaseConfig/>");
  // Keys may leave out the extension: this one finds a .asset file, the layout below an .xml file.
  auto constData = loader.Load<TextAsset>("Config/AssetConfig/ConstData");
  ASSERT_TRUE(constData);
  EXPECT_EQ(constData->filePath.extension(), ".asset");
  auto layout = loader.Load<TextAsset>("UI/UIWindow/UIMainPanel");
  ASSERT_TRUE(layout);
  EXPECT_EQ(layout->text, "<Window/>");
  EXPECT_FALSE(loader.Load<TextAsset>("UI/UIWindow/NoSuchPanel"));
}

TEST_F(AssetLoaderTest, KeysNeverLeaveTheAssetsFolder) {
  AssetLoader loader = MakeLoader();
  fs::create_directories(m_base / "Link");
  // The key "Link/secret.txt" looks harmless as text; only following the link shows that its
  // target is outside.
  fs::create_symlink(m_root / "secret.txt", m_base / "Link" / "secret.txt");
  const std::string unsafe[] = {"../secret.txt", "UI/../../secret.txt", "/etc/passwd", (m_root / "secret.txt").string(),
                                "UI//UIWindow/UIMainPanel", "./UI/UIWindow/UIMainPanel", "UI\\UIWindow\\UIMainPanel",
                                "", "Assets/Resources/../secret.txt", "Link/secret.txt"};
  for (const std::string& key : unsafe) {
    EXPECT_FALSE(loader.ResolveFile(key)) << key;
    EXPECT_FALSE(loader.Load<TextAsset>(key)) << key;
  }
}

TEST_F(AssetLoaderTest, GeneratorsServeTheirPrefixWithTypedResults) {
  AssetLoader loader = MakeLoader();
  int calls = 0;
  loader.RegisterGenerator("Pool/", [&calls](std::string_view key) -> AnyAsset {
    ++calls;
    // An empty AnyAsset means there is no such asset. "Pool/Effect" ends here, after it was
    // counted.
    if (key.substr(0, 9) != "Pool/Cube") return {};
    auto cube = std::make_shared<Cube>();
    // "Pool/Cube" is 9 characters long, so "Pool/Cube-5" leaves "-5" and gives -5.
    cube->number = std::stoi(std::string(key.substr(9)));
    return engine::MakeAsset(cube);
  });
  auto five = loader.Load<Cube>("Pool/Cube5");
  ASSERT_TRUE(five);
  EXPECT_EQ(five->number, 5);
  EXPECT_EQ(loader.Load<Cube>("Pool/Cube-5")->number, -5);
  // Asking for the wrong type is an empty result, not a bad cast.
  EXPECT_FALSE(loader.Load<TextAsset>("Pool/Cube5"));
  EXPECT_FALSE(loader.Load<Cube>("Pool/Effect"));
  EXPECT_FALSE(loader.Load<Cube>("UI/UIWindow/UIMainPanel"));
  // The three calls are Cube5, Cube-5 and Effect; the UI key lies outside the prefix.
  EXPECT_EQ(calls, 3);  // Cube5 came from the cache every time after the first
}

TEST_F(AssetLoaderTest, CacheKeepsAnAssetOnlyWhileSomeoneHoldsIt) {
  AssetLoader loader = MakeLoader();
  auto first = loader.Load<TextAsset>("UI/UIWindow/UIMainPanel");
  // The long and the short spelling must share one cache entry, hence the pointer comparison
  // below.
  auto again = loader.Load<TextAsset>("Assets/Resources/UI/UIWindow/UIMainPanel.xml");
  EXPECT_EQ(first.get(), again.get());
  EXPECT_TRUE(loader.IsLoaded("UI/UIWindow/UIMainPanel"));
  // Either pointer alone would keep the entry loaded, so both have to go.
  first.reset();
  again.reset();
  EXPECT_FALSE(loader.IsLoaded("UI/UIWindow/UIMainPanel"));
  Write("UI/UIWindow/UIMainPanel.xml", "<Changed/>");
  EXPECT_EQ(loader.Load<TextAsset>("UI/UIWindow/UIMainPanel")->text, "<Changed/>");
}

TEST_F(AssetLoaderTest, AsyncCompletionsRunOnlyWhenPumped) {
  AssetLoader loader = MakeLoader();
  std::vector<std::string> order;
  std::shared_ptr<TextAsset> got;
  // Declared outside the callback because a request destroyed before the pump loses its
  // completion.
  engine::AssetRequest second;
  engine::AssetRequest first = loader.LoadAsync<TextAsset>("UI/UIWindow/UIMainPanel", [&](std::shared_ptr<TextAsset> asset) {
    order.push_back("first");
    got = asset;
    // Queued from a completion: waits for the next pump.
    second = loader.LoadAsync<TextAsset>("Nope", [&](std::shared_ptr<TextAsset> missing) {
      order.push_back(missing ? "second-found" : "second-missing");
    });
  });
  EXPECT_TRUE(first.IsPending());
  EXPECT_TRUE(order.empty());
  EXPECT_EQ(loader.PumpCompletions(), 1);
  ASSERT_EQ(order, std::vector<std::string>{"first"});
  EXPECT_EQ(got->text, "<Window/>");
  EXPECT_FALSE(first.IsPending());
  // The missing file still completes, with a null pointer.
  EXPECT_EQ(loader.PumpCompletions(), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second-missing"}));
}

TEST_F(AssetLoaderTest, DroppedRequestNeverCallsBack) {
  AssetLoader loader = MakeLoader();
  bool called = false;
  {
    // The handle dies at the closing brace, before the pump; the second request is cancelled while
    // its handle is still alive.
    engine::AssetRequest request =
        loader.LoadAsync<TextAsset>("UI/UIWindow/UIMainPanel", [&](std::shared_ptr<TextAsset>) { called = true; });
  }
  engine::AssetRequest cancelled =
      loader.LoadAsync<TextAsset>("UI/UIWindow/UIMainPanel", [&](std::shared_ptr<TextAsset>) { called = true; });
  cancelled.Cancel();
  EXPECT_EQ(loader.PumpCompletions(), 0);
  EXPECT_FALSE(called);
}
