// Start-up's checks of the assets: every table, the constant data and every layout the game needs,
// on a copy of the shipped assets with one fault planted per case. Each fault is found with the
// file and line it is on, before any window opens; the shipped assets pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../config/TempAssets.h"
#include "engine/platform/AssetLoader.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLibrary.h"
#include "game/boot/GameHooks.h"
#include "game/boot/StartupChecks.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/play/PlayAssets.h"

namespace fs = std::filesystem;

namespace {

// A copy of the whole assets folder.
class AssetsCopy : public TempAssets {
 public:
  AssetsCopy() : TempAssets(false) {
    fs::copy(fs::path(CUBEMERGE_SOURCE_DIR) / "assets", Root(), fs::copy_options::recursive);
  }
};

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

}  // namespace

class StartupChecksTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::SetLogLevel(engine::LogLevel::Error);
    GameHooks::WireAll();  // the layout elements and window classes, as start-up has them
  }
  static void TearDownTestSuite() { GameHooks::ResetAll(); }
  void TearDown() override { GameConfigMgr::Clear(); }

  // Start-up's checks over a copy, in the language's set.
  std::vector<std::string> Check(const std::string& language = "English") { return Check(copy, language); }
  static std::vector<std::string> Check(const AssetsCopy& over, const std::string& language = "English") {
    engine::Scene scene;
    scene.MakeCurrent();
    engine::AssetLoader assets(engine::AssetLoaderDesc{over.Root()});
    PlayAssets::Register(assets);
    engine::ui::LayoutLibrary layouts(assets);
    ConfigMgr configs(assets);
    return StartupChecks::LoadAndCheck(configs, language, scene.GetRandom(), assets, &layouts, scene);
  }

  AssetsCopy copy;
};

TEST_F(StartupChecksTest, ShippedAssetsPassInEveryTableSet) {
  for (const char* language : {"English", "Indonesian", "Portuguese"}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(Joined(Check(language)), "");
  }
  // Every window of the game is among the layouts checked, the two screens first of all.
  engine::AssetLoader assets(engine::AssetLoaderDesc{copy.Root()});
  const std::vector<std::string> keys = StartupChecks::LayoutKeys(assets);
  for (const char* key : {"UI/UIWindow/UIMainPanel", "UI/UIWindow/UILoadPanel", "UI/UIWindow/UIGameOverPanel", "UI/Pool/CoinFly"})
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
}

// One planted fault per case: the file (below the copy), the text replaced and its replacement,
// and what the problem must say after "file:line:".
struct Fault {
  const char* what;
  const char* file;
  const char* from;
  const char* to;
  const char* says;
  bool sameLine = true;  // the problem names the line of the change
};

TEST_F(StartupChecksTest, EachUnusableAssetIsFoundWithFileAndLine) {
  const Fault faults[] = {
      // The checker's rules that the loaders alone let through.
      {"zero minimum coin", "Config/XmlConfig/Default/BaseConfig.xml", "<MinCoinData min=\"500000\" />",
       "<MinCoinData min=\"0\" />", "division by zero"},
      {"card weights all 0", "Config/XmlConfig/Default/WeightConfig.xml", "<CardAwardWeight Coin=\"70\" Cash=\"30\" />",
       "<CardAwardWeight Coin=\"0\" Cash=\"0\" />", "sum to 0"},
      {"missing band list", "Config/XmlConfig/Default/WeightConfig.xml", "<CompositeCoin>", "<CompositeCoin_Gone>",
       "", false},
      {"a week of 8 days", "Config/XmlConfig/Default/BaseConfig.xml", "<SignInData Type=\"0\" Count=\"2000\" />",
       "<SignInData Type=\"0\" Count=\"2000\" /><SignInData Type=\"0\" Count=\"1\" />", "7 days, not 8", false},
      {"gem scale 0 in the constant data", "Config/AssetConfig/ConstData.asset", "CoinDiaSkinBaseValue = 1.0",
       "CoinDiaSkinBaseValue = 0.0", "CoinDiaSkinBaseValue", false},
      // Layouts.
      {"main screen without its window class", "UI/UIWindow/UIMainPanel.xml", "<UIMainPanel/>", "",
       "lacks <UIMainPanel/>", false},
      {"loading screen not well-formed", "UI/UIWindow/UILoadPanel.xml", "</Layout>", "", "not well-formed", false},
      {"unknown element", "UI/UIWindow/UIGameOverPanel.xml", "<UIGameOverPanel/>", "<UIGameOverPanel/><Sparkle/>",
       "Sparkle"},
      {"reference to no object", "UI/UIWindow/UIDollarRecord.xml", "content=\"Content\"", "content=\"NoContent\"",
       "NoContent"},
      {"fly icon with a bad value", "UI/Pool/CoinFly.xml", "<Object ", "<Object size=\"wide\" ", "size"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.what);
    AssetsCopy fresh;
    const int line = fresh.Replace(f.file, f.from, f.to);
    ASSERT_GT(line, 0) << f.from << " not in " << f.file;
    const std::vector<std::string> problems = Check(fresh);
    ASSERT_FALSE(problems.empty()) << "start-up would go on";
    const std::string where = fresh.Path(f.file).string() + ":";
    bool found = false;
    for (const std::string& p : problems) {
      if (p.rfind(where, 0) != 0 || p.find(f.says) == std::string::npos) continue;
      if (f.sameLine && p.rfind(where + std::to_string(line) + ":", 0) != 0) continue;
      found = true;
    }
    EXPECT_TRUE(found) << Joined(problems);
  }
}

TEST_F(StartupChecksTest, AMissingWindowLayoutIsFound) {
  fs::remove(copy.Path("UI/UIWindow/UIGameOverPanel.xml"));
  const std::string problems = Joined(Check());
  EXPECT_NE(problems.find("UI/UIWindow/UIGameOverPanel.xml:0: "), std::string::npos) << problems;
}

TEST_F(StartupChecksTest, OnlyTheLanguagesOwnSetIsLoaded) {
  copy.Replace("Config/XmlConfig/Indonesian/BaseConfig.xml", "<MinCoinData min=\"500000\"", "<MinCoinData min=\"0\"");
  EXPECT_EQ(Joined(Check("English")), "") << "an English game reads the Default set";
  EXPECT_NE(Joined(Check("Indonesian")).find("Indonesian/BaseConfig.xml:"), std::string::npos);
}
