// The automation protocol itself, on the real game: the handshake, refusals that leave the game
// running, screenshots, script mode and the ways the program ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "e2e/GameSession.h"

using nlohmann::json;

namespace {

void ExpectRefused(GameSession& game, const std::string& line, const std::string& reasonPart) {
  const json answer = game.Process().SendLine(line);
  EXPECT_EQ(answer.value("ok", true), false) << line << " -> " << answer.dump();
  const std::string error = answer.value("error", "");
  EXPECT_NE(error.find(reasonPart), std::string::npos) << line << " -> " << answer.dump();
}

}  // namespace

TEST(E2eDriverProtocol, RefusesBadLinesWithAReasonGoesOnAndQuitsCleanly) {
  TempFolder tmp;
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl());
  ASSERT_TRUE(game.Started()) << game.Process().Ready().dump();
  const json& ready = game.Process().Ready();
  EXPECT_EQ(ready.value("ok", false), true);
  // The same version that --version prints.
  const GameProcess::Finished version = GameProcess::RunToExit({GameProcess::BinaryPath("cubemerge"), "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_FALSE(ready.value("version", "").empty());
  EXPECT_EQ("cubemerge " + ready.value("version", "") + "\n", version.out);

  ExpectRefused(game, "this is {not json", "not JSON");
  ExpectRefused(game, "[1, 2, 3]", "not a JSON object");
  ExpectRefused(game, R"({"frames":3})", "missing cmd");
  ExpectRefused(game, R"({"cmd":"fly"})", "unknown command");
  ExpectRefused(game, R"({"cmd":"step","frames":-3})", "frames");
  ExpectRefused(game, R"({"cmd":"run","seconds":"soon"})", "seconds");
  ExpectRefused(game, R"({"cmd":"launch","dx":"left"})", "dx");
  ExpectRefused(game, R"({"cmd":"ads","rewarded":"maybe"})", "rewarded");
  ExpectRefused(game, R"({"cmd":"tap","path":"UINoSuchPanel/Button"})", "not found");
  ExpectRefused(game, R"({"cmd":"open","window":"UINoSuchPanel"})", "unknown window");

  // The game went on: frames still advance from where they were, and it still reads its state.
  const json step = game.Cmd({{"cmd", "step"}, {"frames", 4}});
  ASSERT_TRUE(step.value("ok", false)) << step.dump();
  EXPECT_EQ(step.value("frame", -1), 4);
  EXPECT_TRUE(game.State().contains("windows"));

  EXPECT_EQ(game.Quit(), 0);
}

TEST(E2eDriverProtocol, ScreenshotIsAPngOfTheOffscreenSizeOrARefusalWithAReason) {
  TempFolder tmp;
  // Rendering loads the GL driver, and SDL unloads it again when the game ends, which leaves the
  // driver's own allocations unreachable: a bare SDL offscreen context reports the same. The leak
  // check is therefore off for this one game, which renders; every other game here keeps it.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string asanOptions = std::string("ASAN_OPTIONS=") + (asan && *asan ? std::string(asan) + ":" : "") +
                                  "detect_leaks=0";
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl(), {}, {asanOptions});
  ASSERT_TRUE(game.Started());
  game.Run(0.5);

  // A frame of the loading screen. Where no GLES context can be had the answer says why; where it
  // says ok the file is a PNG of the offscreen size.
  const std::string shot = tmp.Sub("shot.png");
  const json answer = game.Cmd({{"cmd", "screenshot"}, {"file", shot}});
  if (answer.value("ok", false)) {
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(ReadPngSize(shot, w, h)) << "not a PNG: " << shot;
    EXPECT_EQ(w, 540u);
    EXPECT_EQ(h, 960u);
    EXPECT_GT(std::filesystem::file_size(shot), 1000u) << "a blank frame compresses to almost nothing";
  } else {
    EXPECT_FALSE(answer.value("error", "").empty()) << answer.dump();
    EXPECT_FALSE(std::filesystem::exists(shot));
  }

  EXPECT_TRUE(game.State().contains("windows")) << "the game goes on after a screenshot";
  EXPECT_EQ(game.Quit(), 0);
}

TEST(E2eDriverProtocol, ScriptModeAnswersEachLineAndBadFlagsExitWithTwo) {
  TempFolder tmp;
  const std::string script = tmp.Sub("script.jsonl");
  {
    std::ofstream out(script);
    out << R"({"cmd":"step","frames":3})" << "\n"
        << "not json\n"
        << R"({"cmd":"state"})" << "\n";  // no quit: the script's end ends the game
  }
  const std::string game = GameProcess::BinaryPath("cubemerge");
  const GameProcess::Finished run =
      GameProcess::RunToExit({game, "--headless", "--script", script, "--data-dir", tmp.Sub("data"), "--admin-url",
                              UnusedLoopbackUrl(), "--seed", "3"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  std::istringstream lines(run.out);
  std::vector<json> answers;
  for (std::string line; std::getline(lines, line);) {
    json parsed = json::parse(line, nullptr, false);
    ASSERT_FALSE(parsed.is_discarded()) << "stdout carries only JSON answers, got: " << line;
    answers.push_back(parsed);
  }
  ASSERT_EQ(answers.size(), 4u) << run.out;  // the ready line and one answer per command
  EXPECT_TRUE(answers[0].value("ready", false));
  EXPECT_EQ(answers[1].value("frame", -1), 3);
  EXPECT_FALSE(answers[2].value("ok", true));
  EXPECT_TRUE(answers[3].contains("state"));

  const GameProcess::Finished bad = GameProcess::RunToExit({game, "--headless", "--drive", "--frobnicate"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("--frobnicate"), std::string::npos) << bad.err;
  EXPECT_TRUE(bad.out.empty()) << bad.out;
}
