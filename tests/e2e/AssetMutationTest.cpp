// Full headless starts of the game on mutated assets and settings: a sample of the seeded
// mutations that tests/game/boot/AssetMutationTest.cpp puts through start-up in-process, chosen
// from the files a start cannot do without (the two screens, the flying-icon layer, the tables of
// the English set, the constant data, the settings). Each start ends either with the main screen
// open and a clean exit, or with exit code 3 and the changed file's name and line on stderr, never
// a crash, a hang or a game running without its screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "e2e/GameSession.h"
#include "game/boot/AssetMutations.h"

namespace fs = std::filesystem;
using asset_mutations::Mutation;
using nlohmann::json;

namespace {
constexpr uint32_t kSeed = 24;  // the in-process test's seed: the same list of mutations
constexpr size_t kStarts = 20;

bool Essential(const std::string& file) {
  static const char* const kFiles[] = {"UI/UIWindow/UIMainPanel.xml", "UI/UIWindow/UILoadPanel.xml",
                                       "UI/UIWindow/UIFlyMainPanel.xml", "Config/XmlConfig/Default/",
                                       "Config/AssetConfig/ConstData.asset", "settings.toml"};
  for (const char* f : kFiles)
    if (file.rfind(f, 0) == 0) return true;
  return false;
}

void Write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}
}  // namespace

TEST(E2eAssetMutations, EachStartEndsOnTheMainScreenOrExitsThreeNamingTheFile) {
  TempFolder tmp;
  const fs::path shipped = fs::path(CUBEMERGE_SOURCE_DIR) / "assets";
  std::vector<Mutation> sample;
  for (Mutation& m : asset_mutations::Mutator(kSeed).Make(shipped, 300))
    if (Essential(m.file) && sample.size() < kStarts) sample.push_back(std::move(m));
  ASSERT_EQ(sample.size(), kStarts);

  // Eight seconds of play (the loading screen has long handed over to the main screen), then
  // the state; the end of the script ends the game.
  const std::string script = tmp.Sub("start.jsonl");
  Write(script, "{\"cmd\":\"run\",\"seconds\":8}\n{\"cmd\":\"state\"}\n");
  const fs::path assets = tmp.Path() / "assets";
  fs::copy(shipped, assets, fs::copy_options::recursive);

  int refused = 0, started = 0;
  for (size_t i = 0; i < sample.size(); ++i) {
    const Mutation& m = sample[i];
    SCOPED_TRACE(m.file + ": " + m.what);
    const bool settings = m.file == "settings.toml";
    const fs::path changed = settings ? tmp.Path() / ("settings" + std::to_string(i) + ".toml") : assets / m.file;
    const std::string original = settings ? std::string() : asset_mutations::ReadAll(changed);
    Write(changed, m.text);
    std::vector<std::string> argv = {GameProcess::BinaryPath("cubemerge"), "--headless", "--script", script,
                                     "--data-dir", tmp.Sub("data" + std::to_string(i)), "--assets", assets.string(),
                                     "--seed", "7", "--lang", "English"};
    if (settings) argv.insert(argv.end(), {"--settings", changed.string()});
    argv.insert(argv.end(), {"--admin-url", UnusedLoopbackUrl()});
    const GameProcess::Finished run = GameProcess::RunToExit(argv, "", 60000);
    if (!settings) Write(changed, original);

    if (run.exitCode == 3) {
      ++refused;
      // "cubemerge: FILE:LINE: reason" (or "FILE: reason" for a problem of the whole file).
      const std::regex named("cubemerge: " + std::regex_replace(changed.string(), std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)") +
                             R"((:\d+)?: )");
      EXPECT_TRUE(std::regex_search(run.err, named)) << run.err;
      EXPECT_TRUE(run.out.empty()) << "refused before the driver answered anything: " << run.out;
      continue;
    }
    ASSERT_EQ(run.exitCode, 0) << "neither refused nor a clean run (crash or hang)\n" << run.err.substr(0, 4000);
    ++started;
    // The last answer is the state: the main screen is open.
    const size_t last = run.out.find_last_of('\n', run.out.size() >= 2 ? run.out.size() - 2 : 0);
    const json state = json::parse(run.out.substr(last == std::string::npos ? 0 : last + 1), nullptr, false);
    ASSERT_TRUE(state.is_object()) << run.out;
    EXPECT_TRUE(GameSession::HasWindow(state.value("state", json::object()), "UIMainPanel")) << state.dump();
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(started, 0);
  std::printf("%zu starts: %d refused, %d on the main screen\n", sample.size(), refused, started);
}
