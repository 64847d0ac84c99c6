// The programs' exit codes, one table for all of them: 0 done, 1 the data folder in use or no
// window in windowed mode, 2 bad flags or an unreadable script, 3 unusable tables, layouts or
// settings; --help on standard output.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "e2e/GameSession.h"

namespace {

// One run of one program. nullptr in `outHas` is stricter than a text: the loop below then demands
// no standard output at all, which is how rows show that a refused start prints no answers.
struct ExitCase {
  const char* what;
  std::vector<std::string> argv;
  int code;
  const char* outHas;  // in standard output ("" for no check; nullptr: must be empty)
  const char* errHas;  // in standard error ("" for no check)
};

}  // namespace

TEST(E2eExitCodes, EveryProgramEndsWithTheDocumentedCode) {
  TempFolder tmp;
  namespace fs = std::filesystem;
  const std::string game = GameProcess::BinaryPath("cubemerge");
  const std::string tables = GameProcess::BinaryPath("cubemerge-tables");
  const std::string admin = GameProcess::BinaryPath("cubemerge-admin");
  const std::string shipped = std::string(CUBEMERGE_SOURCE_DIR) + "/assets/Config/XmlConfig";

  // A settings.toml that is a folder, one that is a link to nothing, and one with an unknown key.
  fs::create_directories(tmp.Path() / "folder-settings" / "settings.toml");
  fs::create_directories(tmp.Path() / "dangling-settings");
  // create_symlink does not look at its target, so the link can be made to a file that is not
  // there.
  fs::create_symlink(tmp.Path() / "nowhere.toml", tmp.Path() / "dangling-settings" / "settings.toml");
  std::ofstream(tmp.Sub("unknown.toml")) << "no_such_setting = 1\n";
  // A table folder the checker refuses.
  fs::create_directories(tmp.Path() / "bad-tables");
  std::ofstream(tmp.Path() / "bad-tables" / "BaseConfig.xml") << "<BaseConfig>\n<Unclosed>\n";

  // Asset folders whose main screen or loading screen is unusable: refused before any window opens.
  const fs::path shippedAssets = fs::path(CUBEMERGE_SOURCE_DIR) / "assets";
  // Copies the whole assets folder to a folder of its own, replaces the first `from` in one file
  // by `to` and gives back the new path. The rest stays as shipped, so a refusal points to the
  // changed file. When `from` is not found, the text is written back as it was.
  const auto brokenAssets = [&](const std::string& name, const std::string& file, const std::string& from,
                                const std::string& to) {
    const fs::path dir = tmp.Path() / name;
    fs::copy(shippedAssets, dir, fs::copy_options::recursive);
    std::ifstream in(dir / file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (const size_t at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
    std::ofstream(dir / file, std::ios::binary | std::ios::trunc) << text;
    return dir.string();
  };
  // Taking out this element leaves well-formed XML that lacks its window class; taking out
  // `</Layout>` below breaks the XML itself. The two copies so reach different checks.
  const std::string noMainClass = brokenAssets("no-main", "UI/UIWindow/UIMainPanel.xml", "<UIMainPanel/>", "");
  const std::string badLoading = brokenAssets("bad-loading", "UI/UIWindow/UILoadPanel.xml", "</Layout>", "");

  // `extra` goes after the common flags. `data` also decides which settings are read: a
  // `settings.toml` in that folder is picked up without a flag, as the folder and link rows need.
  const auto headless = [&](const std::string& data, std::vector<std::string> extra) {
    std::vector<std::string> argv = {game, "--headless", "--data-dir", data, "--admin-url", UnusedLoopbackUrl()};
    argv.insert(argv.end(), extra.begin(), extra.end());
    return argv;
  };
  // The headless rows each have a data folder of their own, so no run meets a lock or files of
  // another. An empty value as in `--tables=` is a bad flag, code 2, while a folder with bad
  // tables is code 3. The row without video goes through `env`, which sets the variable for that
  // run alone and passes on the game's exit code.
  const ExitCase cases[] = {
      {"help", {game, "--help"}, 0, "exit codes:", ""},
      {"version", {game, "--version"}, 0, "cubemerge ", ""},
      {"unknown flag", {game, "--frobnicate"}, 2, nullptr, "--frobnicate"},
      {"clock before 2000", {game, "--clock", "12/31/1999 00:00:00"}, 2, nullptr, "2000 to 9999"},
      {"empty tables", {game, "--tables="}, 2, nullptr, "--tables"},
      {"missing script", headless(tmp.Sub("d1"), {"--script", tmp.Sub("no-script.jsonl")}), 2, "", "no-script.jsonl"},
      {"settings.toml is a folder", headless(tmp.Sub("folder-settings"), {}), 3, nullptr, "not a regular file"},
      {"settings.toml leads nowhere", headless(tmp.Sub("dangling-settings"), {}), 3, nullptr, "settings.toml:0:"},
      {"unknown setting", headless(tmp.Sub("d2"), {"--settings", tmp.Sub("unknown.toml")}), 3, nullptr, "no_such_setting"},
      {"unusable tables", headless(tmp.Sub("d3"), {"--tables", tmp.Sub("bad-tables")}), 3, nullptr, "bad-tables/"},
      {"main screen without its window class", headless(tmp.Sub("d5"), {"--assets", noMainClass}), 3, nullptr,
       "UIMainPanel.xml:7: "},
      {"loading screen not well-formed", headless(tmp.Sub("d6"), {"--assets", badLoading}), 3, nullptr,
       "UILoadPanel.xml:"},
      {"no assets folder", headless(tmp.Sub("d7"), {"--assets", tmp.Sub("no-assets")}), 3, nullptr, "no-assets:0:"},
      {"empty assets", {game, "--assets="}, 2, nullptr, "--assets"},
      {"no video in windowed mode",
       {"env", "SDL_VIDEODRIVER=no-such-driver", game, "--data-dir", tmp.Sub("d4"), "--admin-url", UnusedLoopbackUrl()},
       1,
       nullptr,
       ""},
      {"tables: help", {tables, "--help"}, 0, "exit codes:", ""},
      {"tables: shipped", {tables, shipped}, 0, "tables ok", ""},
      {"tables: unusable", {tables, tmp.Sub("bad-tables")}, 3, "BaseConfig.xml:", ""},
      {"tables: no arguments", {tables}, 2, nullptr, "usage"},
      {"admin: help", {admin, "--help"}, 0, "exit codes:", ""},
      {"admin: bad port", {admin, "--port", "http"}, 2, nullptr, "--port"},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.what);
    const GameProcess::Finished run = GameProcess::RunToExit(c.argv, "", 60000);
    EXPECT_EQ(run.exitCode, c.code) << run.err;
    // nullptr has to be sorted out first, since find() must not be given one.
    if (c.outHas == nullptr)
      EXPECT_TRUE(run.out.empty()) << run.out;
    else
      EXPECT_NE(run.out.find(c.outHas), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
  }
}

TEST(E2eExitCodes, ASecondGameOnTheSameDataFolderExitsOne) {
  TempFolder tmp;
  GameSession first(tmp.Sub("data"), UnusedLoopbackUrl());
  // The first game must be up, holding the folder, before the second one starts.
  ASSERT_TRUE(first.Started());
  const GameProcess::Finished second = GameProcess::RunToExit(
      {GameProcess::BinaryPath("cubemerge"), "--headless", "--data-dir", tmp.Sub("data"), "--admin-url", UnusedLoopbackUrl()});
  EXPECT_EQ(second.exitCode, 1) << second.err;
  EXPECT_TRUE(second.out.empty()) << second.out;
  // Checked last: the refused second start must not have disturbed the first game, which still
  // takes its quit command and ends with 0.
  EXPECT_EQ(first.Quit(), 0) << "the first game plays on";
}
