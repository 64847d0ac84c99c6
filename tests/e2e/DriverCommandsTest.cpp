// The driver's commands on the real game: a drag over the lane reaches the launcher, `urls`, the
// screen rectangle of `ui`, the wall clock of a headless run without --clock, the handshake's two
// versions, a changed table folder, and refusals that leave the game where it was.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/GameSession.h"

using nlohmann::json;

namespace {

bool HasWaitingCube(const json& s) { return !GameSession::WaitingCube(s).is_null(); }

// Binary mode keeps the bytes as they are on disk, so a table read, changed and written back
// differs only in the change. A file that cannot be opened gives an empty text.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The stream is a temporary that closes at the end of the statement, so a
// game started next finds the complete text.
void WriteText(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// The shipped Default tables, copied into `dir`.
void CopyShippedTables(const std::filesystem::path& dir) {
  // The copy lets a test spoil a table without touching the source tree. copy_file throws when its
  // target exists, so `dir` must not hold these names yet.
  std::filesystem::create_directories(dir);
  const std::filesystem::path shipped = std::filesystem::path(CUBEMERGE_SOURCE_DIR) / "assets/Config/XmlConfig/Default";
  for (const auto& entry : std::filesystem::directory_iterator(shipped))
    std::filesystem::copy_file(entry.path(), dir / entry.path().filename());
}

}  // namespace

TEST(E2eDriverCommands, DragOverTheLaneAimsFrameByFrameAndLaunchesOnLift) {
  TempFolder tmp;
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  ASSERT_TRUE(game.RunUntil(HasWaitingCube, 10.0, 0.1));
  // Stepping 0 frames moves nothing and still answers with the frame number, which makes it a way
  // to read the counter.
  const int64_t frameBefore = game.Cmd({{"cmd", "step"}, {"frames", 0}}).value("frame", int64_t{-1});

  // Low on the screen, over the lane and under no window element: 100 px right over 0.25 s.
  const json drag = game.Cmd({{"cmd", "drag"}, {"points", json::array({{270, 750}, {320, 750}, {370, 750}})}, {"seconds", 0.25}});
  ASSERT_TRUE(drag.value("ok", false)) << drag.dump();
  // 20 moves over 0.25 s are 12.5 ms each, one frame per move; with press and lift that is 1 + 20
  // + 1 = 22. The next check finds the same 22 in the game's own counter, so the drag runs no
  // frames it does not report.
  EXPECT_EQ(drag.value("frames", 0), 22) << "a frame to press, 20 moves, a frame to lift";
  EXPECT_EQ(game.Cmd({{"cmd", "step"}, {"frames", 0}}).value("frame", int64_t{-1}), frameBefore + 22);
  // Long enough for the lift to take effect and short enough that no next cube waits yet; a longer
  // run could bring one and fail the check below.
  game.Run(0.2);
  const json state = game.State();
  EXPECT_TRUE(GameSession::WaitingCube(state).is_null()) << "the lift launched the cube";
  json launched;
  for (const auto& c : state["cubes"])
    if (c.value("launched", false)) launched = c;
  ASSERT_FALSE(launched.is_null()) << state["cubes"].dump();
  // 100 px come out as 0.6 on the lane, 0.006 a pixel, so the tolerance of 0.05 is worth about 8
  // px.
  EXPECT_NEAR(launched["pos"][0].get<double>(), 0.6, 0.05) << "aimed by the finger's 100 px";
  EXPECT_EQ(game.Quit(), 0);
}

TEST(E2eDriverCommands, UrlsRectAndTheClockOfAHeadlessRunWithoutClockFlag) {
  TempFolder tmp;
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());

  // Nothing asked for a page: an empty list, and reading it again still answers.
  json urls = game.Cmd({{"cmd", "urls"}});
  ASSERT_TRUE(urls.value("ok", false)) << urls.dump();
  EXPECT_EQ(urls["urls"], json::array());

  // The window fills the 540x960 screen from the top left; a tap lands on its element's centre.
  const json root = game.Cmd({{"cmd", "ui"}, {"path", "UIMainPanel"}});
  ASSERT_TRUE(root.value("ok", false)) << root.dump();
  // JSON numbers compare by value, so a rectangle reported as 540.0 equals 540 here.
  EXPECT_EQ(root["node"]["rect"], json::array({0, 0, 540, 960}));
  const json rect = game.Cmd({{"cmd", "ui"}, {"path", "UIMainPanel/@teachText"}})["node"]["rect"];
  ASSERT_TRUE(rect.is_array() && rect.size() == 4) << rect.dump();
  // Anchored to the bottom, 520 reference units (260 px) up, 130 units (65 px) tall.
  EXPECT_NEAR(rect[1].get<double>() + rect[3].get<double>(), 960.0 - 260.0, 1.0) << rect.dump();
  EXPECT_NEAR(rect[3].get<double>(), 65.0, 1.0) << rect.dump();

  // Without --clock the clock is the system's until set; then it runs with game time.
  json clock = game.Cmd({{"cmd", "clock"}, {"set", "06/01/2030 10:00:00"}});
  ASSERT_TRUE(clock.value("ok", false)) << clock.dump();
  game.Run(2.0);
  EXPECT_EQ(game.Cmd({{"cmd", "clock"}}).value("now", ""), "06/01/2030 10:00:02");
  EXPECT_EQ(game.Cmd({{"cmd", "clock"}, {"advance", 3600}}).value("now", ""), "06/01/2030 11:00:02");
  // Each row leaves the range in its own way. The second sets a time that is allowed by itself,
  // and the advance of 1 s takes it into the year 10000, so both parts are judged together. The
  // third goes back 1.0e9 s, close to 31.7 years, from June 2030 into 1998.
  const std::pair<json, const char*> refused[] = {
      {{{"cmd", "clock"}, {"set", "12/31/1999 23:59:59"}}, "2000 to 9999"},
      {{{"cmd", "clock"}, {"set", "12/31/9999 23:59:59"}, {"advance", 1}}, "2000 to 9999"},
      {{{"cmd", "clock"}, {"advance", -1.0e9}}, "2000 to 9999"},
  };
  for (const auto& [command, reason] : refused) {
    const json answer = game.Cmd(command);
    EXPECT_FALSE(answer.value("ok", true)) << command.dump();
    EXPECT_NE(answer.value("error", "").find(reason), std::string::npos) << answer.dump();
  }
  // No frames run between the last advance and this reading, so the clock must match to the
  // second. It also shows that the second row's `set` was not kept when its `advance` was refused.
  EXPECT_EQ(game.Cmd({{"cmd", "clock"}}).value("now", ""), "06/01/2030 11:00:02") << "refusals leave the clock";
  EXPECT_EQ(game.Quit(), 0);
}

TEST(E2eDriverCommands, HandshakeGivesTheBuildAndTheReportedVersionApart) {
  TempFolder tmp;
  const std::string settings = tmp.Sub("settings.toml");
  WriteText(settings, "app_version = \"7.7.7\"\n");
  // The last --lang wins: a name the game does not know, which must not pass in silence.
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl(), {"--settings", settings, "--lang", "Klingon"});
  ASSERT_TRUE(game.Started()) << game.Process().Ready().dump();
  const json& ready = game.Process().Ready();
  const GameProcess::Finished version = GameProcess::RunToExit({GameProcess::BinaryPath("cubemerge"), "--version"});
  EXPECT_EQ("cubemerge " + ready.value("version", "") + "\n", version.out) << "version is the build's";
  EXPECT_EQ(ready.value("appVersion", ""), "7.7.7") << "appVersion is the setting sent to the servers";
  EXPECT_EQ(game.Quit(), 0);
  // The log lies beside the data folder, not in it, and is read after Quit, when the game has
  // finished writing.
  EXPECT_NE(ReadText(tmp.Sub("data") + "-game.log").find("--lang Klingon: not a language the game knows"), std::string::npos);
}

TEST(E2eDriverCommands, TablesFolderReplacesTheShippedSetAndABrokenOneExitsThree) {
  TempFolder tmp;
  const std::filesystem::path tables = tmp.Path() / "tables";
  CopyShippedTables(tables);
  std::string language = ReadText(tables / "LanguageConfig.xml");
  const std::string shown = "value=\"Merge cubes to earn more gems\"";
  // replace() throws on a position of npos, so the text has to be found first.
  ASSERT_NE(language.find(shown), std::string::npos);
  language.replace(language.find(shown), shown.size(), "value=\"Merge cubes from the changed copy\"");
  WriteText(tables / "LanguageConfig.xml", language);
  {
    // The block ends this session before the runs below take the same data folder; a folder still
    // in use would give exit code 1 in place of the 3 they expect.
    GameSession game(tmp.Sub("data"), UnusedLoopbackUrl(), {"--tables", tables.string()});
    ASSERT_TRUE(game.Started()) << game.Process().Ready().dump();
    ASSERT_TRUE(game.WaitForMainScreen());
    const json text = game.Cmd({{"cmd", "ui"}, {"path", "UIMainPanel/@teachText"}});
    EXPECT_EQ(text["node"].value("text", ""), "Merge cubes from the changed copy") << text.dump();
    EXPECT_EQ(game.Quit(), 0);
  }

  // A table the checker refuses, a missing table and no folder at all: exit 3, naming the file.
  std::string base = ReadText(tables / "BaseConfig.xml");
  // Skips the XML declaration and finds the first `<` after it. The element put in there is never
  // closed, so the file is no longer well-formed.
  const size_t open = base.find('<', base.find("?>") + 2);
  base.insert(open, "<Unclosed>\n");
  WriteText(tables / "BaseConfig.xml", base);
  std::filesystem::create_directories(tmp.Path() / "partial");
  const std::pair<std::string, std::string> broken[] = {
      {tables.string(), (tables / "BaseConfig.xml").string() + ":"},
      {(tmp.Path() / "partial").string(), (tmp.Path() / "partial").string()},
      {tmp.Sub("no-such-folder"), tmp.Sub("no-such-folder") + ":0:"},
  };
  for (const auto& [dir, named] : broken) {
    const GameProcess::Finished run = GameProcess::RunToExit(
        {GameProcess::BinaryPath("cubemerge"), "--headless", "--data-dir", tmp.Sub("data"), "--tables", dir});
    EXPECT_EQ(run.exitCode, 3) << dir << "\n" << run.err;
    EXPECT_NE(run.err.find(named), std::string::npos) << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
  }
}

TEST(E2eDriverCommands, RefusedArgumentsSayWhyAndChangeNothing) {
  TempFolder tmp;
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  const std::string fifo = tmp.Sub("shot.fifo");
  // Opening a FIFO for writing waits until someone reads from it, and nobody does here, so a game
  // that opened it would hang.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const json before = game.Cmd({{"cmd", "step"}, {"frames", 0}});
  const size_t windowsBefore = game.State()["windows"].size();

  // The reasons are parts of the full text. A bad argument is named by its place counted from 0:
  // in `[3,"yes"]` the 3 is fine and argument 1 is refused. The paths of the last two rows go into
  // the JSON as they are, so they must hold no quote or backslash.
  const std::pair<std::string, std::string> cases[] = {
      // Whole numbers are whole: never cut down to one.
      {R"({"cmd":"step","frames":2.5})", "frames must be a whole number"},
      {R"({"cmd":"step","frames":"2"})", "frames must be a whole number"},
      {R"({"cmd":"step","frames":true})", "frames must be a whole number"},
      {R"({"cmd":"step","frames":1e300})", "frames must be a whole number"},
      {R"({"cmd":"open","window":"UIDiaChancePanel","args":[2.5]})", "bad arguments: argument 0 must be a whole number"},
      {R"({"cmd":"open","window":"UIDiaChancePanel","args":["3"]})", "bad arguments: argument 0 must be a whole number"},
      {R"({"cmd":"open","window":"UISimpleMsg","args":[42]})", "bad arguments: argument 0 must be a text"},
      {R"({"cmd":"open","window":"UIDiaChancePanel","args":[3,"yes"]})", "bad arguments: argument 1 must be true or false"},
      {R"({"cmd":"open","window":"UISimpleMsg","args":{"a":1}})", "args must be an array"},
      {R"({"cmd":"drag","points":[[1,2]],"seconds":"soon"})", "seconds must be a number"},
      {R"({"cmd":"drag","points":"here","seconds":1})", "points must be a list"},
      {R"({"cmd":"drag","path":"UIMainPanel/NoSuchChild","dx":1,"dy":0,"seconds":1})", "not found"},
      {R"({"cmd":"touch","phase":"hover","x":1,"y":1})", "began, moved, stationary or ended"},
      {R"({"cmd":"clock","set":"01/01/10000 00:00:00"})", "set must be"},
      {R"({"cmd":"screenshot","file":")" + fifo + R"("})", "regular file"},
      {R"({"cmd":"screenshot","file":")" + tmp.Path().string() + R"("})", "regular file"},
  };
  for (const auto& [line, reason] : cases) {
    const json answer = game.Process().SendLine(line);
    EXPECT_FALSE(answer.value("ok", true)) << line << " -> " << answer.dump();
    const std::string error = answer.value("error", "");
    EXPECT_NE(error.find(reason), std::string::npos) << line << " -> " << answer.dump();
    // Exceptions of the JSON library carry `json.exception` in their text; finding it would mean
    // that one was passed on in place of the game's own words.
    EXPECT_EQ(error.find("json.exception"), std::string::npos) << "library text: " << error;
  }
  // Nothing stepped, nothing opened, and the game still answers (the FIFO was never opened).
  const json after = game.Cmd({{"cmd", "step"}, {"frames", 0}});
  // The two defaults differ so that answers without a `frame` on both sides do not count as equal.
  EXPECT_EQ(after.value("frame", -1), before.value("frame", -2));
  EXPECT_EQ(game.State()["windows"].size(), windowsBefore);
  EXPECT_EQ(game.Quit(), 0);
}

TEST(E2eDriverCommands, HeadlessScreenshotKeepsTheShaderCacheInTheDataFolder) {
  TempFolder tmp;
  std::filesystem::create_directories(tmp.Path() / "home");
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Keeps what the environment already asks for and adds one option after a colon: `a=1` becomes
  // `a=1:detect_leaks=0`, while an unset or empty variable gives `detect_leaks=0` alone.
  const std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                                  "detect_leaks=0";
  // A cache folder of its own (where the GL driver puts its cache when nobody says otherwise), and
  // no cache place chosen by the environment.
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl(), {},
                   {"HOME=" + tmp.Sub("home"), "XDG_CACHE_HOME=" + tmp.Sub("home/.cache"), "MESA_SHADER_CACHE_DIR=",
                    "MESA_SHADER_CACHE_DISABLE=", "MESA_GLSL_CACHE_DIR=", "MESA_GLSL_CACHE_DISABLE=", asanOptions});
  ASSERT_TRUE(game.Started());
  game.Run(0.5);
  const json shot = game.Cmd({{"cmd", "screenshot"}, {"file", tmp.Sub("shot.png")}});
  if (!shot.value("ok", false)) GTEST_SKIP() << "no GLES context here: " << shot.dump();
  EXPECT_EQ(game.Quit(), 0);
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "home" / ".cache")) << "the GL driver wrote under the home folder";
  const std::filesystem::path cache = tmp.Path() / "data" / "cache" / "mesa";
  // is_empty() throws on a path that does not exist, so the folder is checked first.
  ASSERT_TRUE(std::filesystem::is_directory(cache));
  EXPECT_FALSE(std::filesystem::is_empty(cache)) << "the shader cache is in the data folder";
}
