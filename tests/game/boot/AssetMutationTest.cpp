// Three hundred seeded mutations of the shipped tables, constant data, layouts and settings, each
// put through what start-up does with it (the loaders, the table rules and the layout checks, or
// the settings parser). Every one ends either accepted or refused with problems that name their
// file (and line) and name the changed file among them: never a crash, a hang or a refusal that
// does not say where. The full headless starts of a sample are in tests/e2e/AssetMutationTest.cpp.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "../config/TempAssets.h"
#include "engine/platform/AssetLoader.h"
#include "engine/platform/Settings.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLibrary.h"
#include "game/boot/AssetMutations.h"
#include "game/boot/GameHooks.h"
#include "game/boot/StartupChecks.h"
#include "game/config/ConfigMgr.h"
#include "game/config/GameConfigMgr.h"
#include "game/play/PlayAssets.h"

namespace fs = std::filesystem;
using asset_mutations::Mutation;

namespace {
constexpr uint32_t kSeed = 24;
constexpr int kMutations = 300;

// What start-up says about the assets below `root`, in the language's set.
std::vector<std::string> StartupProblems(const fs::path& root, const std::string& language) {
  engine::Scene scene;
  scene.MakeCurrent();
  engine::AssetLoader assets(engine::AssetLoaderDesc{root});
  PlayAssets::Register(assets);
  engine::ui::LayoutLibrary layouts(assets);
  ConfigMgr configs(assets);
  std::vector<std::string> problems = StartupChecks::LoadAndCheck(configs, language, scene.GetRandom(), assets, &layouts, scene);
  GameConfigMgr::Clear();
  return problems;
}

// "FILE:LINE: reason" or "FILE: reason" with FILE below the assets folder.
bool NamesAPlace(const std::string& problem, const fs::path& root) {
  static const std::regex kPlace(R"(^([^:]+)(:\d+)?: .+)");
  std::smatch m;
  if (!std::regex_search(problem, m, kPlace)) return false;
  const std::string file = m[1].str();
  return file.rfind(root.string(), 0) == 0 || file.rfind("UI/", 0) == 0 || file.rfind("Config/", 0) == 0 ||
         file.rfind("Assets/", 0) == 0;
}
}  // namespace

TEST(AssetMutationTest, EveryMutationIsAcceptedOrRefusedWithFileAndLine) {
  engine::SetLogLevel(engine::LogLevel::Error);
  testing::internal::CaptureStderr();  // the loaders log each refusal as well
  GameHooks::WireAll();
  TempAssets copy(false);
  fs::copy(fs::path(CUBEMERGE_SOURCE_DIR) / "assets", copy.Root(), fs::copy_options::recursive);
  const std::vector<Mutation> mutations = asset_mutations::Mutator(kSeed).Make(copy.Root(), kMutations);
  ASSERT_EQ(mutations.size(), static_cast<size_t>(kMutations));

  int refused = 0, accepted = 0;
  for (const Mutation& m : mutations) {
    SCOPED_TRACE(m.file + ": " + m.what);
    std::vector<std::string> problems;
    std::string changed;
    if (m.file == "settings.toml") {
      changed = copy.Path("settings.toml").string();
      engine::Settings settings;
      std::string error;
      if (!engine::Settings::Parse(m.text, changed, settings, error)) problems.push_back(error);
    } else {
      changed = copy.Path(m.file).string();
      const std::string original = copy.Read(m.file);
      copy.Write(m.file, m.text);
      // The Indonesian set is what an Indonesian device reads; every other file an English one.
      problems = StartupProblems(copy.Root(), m.file.find("/Indonesian/") != std::string::npos ? "Indonesian" : "English");
      copy.Write(m.file, original);
    }
    if (problems.empty()) {
      ++accepted;
      continue;
    }
    ++refused;
    bool namesChanged = false;
    for (const std::string& p : problems) {
      EXPECT_TRUE(NamesAPlace(p, copy.Root())) << p;
      namesChanged = namesChanged || p.find(changed) != std::string::npos;
    }
    std::string all;
    for (const std::string& p : problems) all += p + "\n";
    EXPECT_TRUE(namesChanged) << "the changed file is not named:\n" << all;
  }
  GameHooks::ResetAll();
  testing::internal::GetCapturedStderr();
  // The mutations reach both outcomes: most damage is refused, harmless edits start.
  EXPECT_GT(refused, kMutations / 3);
  EXPECT_GT(accepted, 0);
  std::printf("%d mutations: %d refused, %d accepted\n", kMutations, refused, accepted);
}
