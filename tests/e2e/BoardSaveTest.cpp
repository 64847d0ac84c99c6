// The board across starts of the game: the fresh board's drop-in, the save written while playing,
// the restore by the next start, the store lock between two games on one data folder, and a game
// killed during the drop-in.
#include <gtest/gtest.h>

#include <cmath>

#include "e2e/GameSession.h"

using nlohmann::json;

namespace {

constexpr double kFrame = 0.0125;  // one headless frame
const std::vector<int> kFreshBoard = {1, 1, 1, 1, 2, 2, 2, 3, 3};

bool HasCubes(const json& s) { return s.contains("cubes") && !s["cubes"].empty(); }

bool NearLaunchSpot(const json& cube) {
  if (!cube.is_object() || !cube.contains("pos")) return false;
  const json& p = cube["pos"];
  return std::abs(p[0].get<double>()) < 0.05 && std::abs(p[1].get<double>() - 0.5) < 0.1 &&
         std::abs(p[2].get<double>() + 2.6) < 0.05;
}

// The cubes have come to rest: no cube moved by more than a hair over half a second.
bool RunUntilAtRest(GameSession& game, double capSeconds) {
  json before = game.State();
  for (double waited = 0.0; waited < capSeconds; waited += 0.5) {
    game.Run(0.5);
    json after = game.State();
    bool still = after["cubes"].size() == before["cubes"].size() && !GameSession::WaitingCube(after).is_null();
    for (size_t i = 0; still && i < after["cubes"].size(); ++i)
      for (int k = 0; k < 3; ++k)
        still = still && std::abs(after["cubes"][i]["pos"][k].get<double>() - before["cubes"][i]["pos"][k].get<double>()) < 1e-4;
    if (still) return true;
    before = after;
  }
  return false;
}

}  // namespace

TEST(E2eBoardSave, FreshBoardIsSavedWhilePlayingLockedWhileRunningAndRestoredByTheNextStart) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  const std::string url = UnusedLoopbackUrl();  // restricted mode: no card cubes, no fragments
  std::string saved;
  json lastState;
  {
    GameSession game(data, url);
    ASSERT_TRUE(game.Started());

    // The drop-in: nine cubes appear at once and sink for 2 s while play is paused.
    ASSERT_TRUE(game.RunUntil(HasCubes, 60.0, kFrame));
    const double dropStart = game.Time();
    const json first = game.State();
    EXPECT_EQ(GameSession::CubeNumbers(first), kFreshBoard);
    EXPECT_EQ(first.value("gameState", ""), "Pause");
    EXPECT_TRUE(GameSession::WaitingCube(first).is_null());
    EXPECT_EQ(game.Cmd({{"cmd", "store"}, {"key", "PlayerData_LoadingCube"}}).value("value", json()), 1);
    EXPECT_FALSE(game.Cmd({{"cmd", "launch"}, {"dx", 0}}).value("ok", true)) << "nothing to launch during the drop-in";

    game.Run(1.0);
    const json halfway = game.State();
    ASSERT_EQ(halfway["cubes"].size(), 9u);
    for (size_t i = 0; i < 9; ++i) {
      const double sunk = first["cubes"][i]["pos"][1].get<double>() - halfway["cubes"][i]["pos"][1].get<double>();
      EXPECT_NEAR(sunk, 0.2, 0.03) << "cube " << i << " sinks evenly over the 2 s";
    }

    ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::WaitingCube(s).is_null(); }, 10.0, 0.05));
    const double dropTime = game.Time() - dropStart;
    EXPECT_GE(dropTime, 2.0 - 2 * kFrame);
    EXPECT_LE(dropTime, 3.0);
    json landed = game.State();
    EXPECT_EQ(landed.value("gameState", ""), "Normal");
    ASSERT_EQ(landed["cubes"].size(), 10u);
    for (size_t i = 0; i < 9; ++i) {
      const double sunk = first["cubes"][i]["pos"][1].get<double>() - landed["cubes"][i]["pos"][1].get<double>();
      EXPECT_NEAR(sunk, 0.4, 0.04) << "cube " << i;
    }
    const json waiting = GameSession::WaitingCube(landed);
    EXPECT_TRUE(NearLaunchSpot(waiting)) << waiting.dump();
    EXPECT_FALSE(waiting.value("launched", true));
    EXPECT_EQ(game.Cmd({{"cmd", "store"}, {"key", "PlayerData_LoadingCube"}}).value("value", json()), 0);

    // The launch sends the waiting cube down the lane.
    const json launch = game.Cmd({{"cmd", "launch"}, {"dx", 0}});
    ASSERT_TRUE(launch.value("ok", false)) << launch.dump();
    game.Run(0.25);
    const json rolling = game.State();
    EXPECT_TRUE(GameSession::WaitingCube(rolling).is_null()) << "the next cube comes 0.5 s later";
    ASSERT_EQ(rolling["cubes"].size(), 10u);
    const json& launched = rolling["cubes"][9];
    EXPECT_TRUE(launched.value("launched", false)) << launched.dump();
    EXPECT_GT(launched["pos"][2].get<double>(), -1.0) << launched.dump();

    // Once everything rests and 2 s of play have passed, the save is the board as it stands now.
    ASSERT_TRUE(RunUntilAtRest(game, 20.0));
    game.Run(2.1);
    lastState = game.State();
    const json entry = game.Cmd({{"cmd", "store"}, {"key", "CubeDatas"}});
    ASSERT_EQ(entry.value("type", ""), "string") << entry.dump();
    saved = entry["value"].get<std::string>();
    const json record = json::parse(saved, nullptr, false);
    ASSERT_TRUE(record.is_object()) << saved;
    ASSERT_EQ(record["Datas"].size(), lastState["cubes"].size()) << saved;
    std::string expected = R"({"Datas":[)";
    for (size_t i = 0; i < lastState["cubes"].size(); ++i) {
      const json& cube = lastState["cubes"][i];
      // Rotations are not in the state; they must at least be the save's quaternion text.
      const std::string rotation = record["Datas"][i].value("Rotation", "");
      std::vector<double> q;
      ASSERT_TRUE(ParseSaveTuple(rotation, 4, q)) << rotation;
      double norm = 0.0;
      for (double c : q) norm += c * c;
      EXPECT_NEAR(norm, 1.0, 0.25) << rotation;
      if (i) expected += ",";
      expected += R"({"Position":")" + PositionText(cube["pos"]) + R"(","Rotation":")" + rotation +
                  R"(","Number":)" + std::to_string(cube["number"].get<int>()) + R"(,"IsCur":)" +
                  (cube.value("waiting", false) ? "1" : "0") + "}";
    }
    expected += "]}";
    EXPECT_EQ(saved, expected);

    // While this game runs, a second one on the same folder is refused and leaves it alone.
    const GameProcess::Finished second = GameProcess::RunToExit(
        {GameProcess::BinaryPath("cubemerge"), "--headless", "--drive", "--data-dir", data, "--admin-url", url},
        "{\"cmd\":\"quit\"}\n");
    EXPECT_NE(second.exitCode, 0);
    EXPECT_NE(second.err.find("in use"), std::string::npos) << second.err;
    EXPECT_TRUE(second.out.empty()) << "a refused game prints no ready line: " << second.out;
    EXPECT_EQ(game.Cmd({{"cmd", "store"}, {"key", "CubeDatas"}}).value("value", ""), saved);

    EXPECT_EQ(game.Quit(), 0);
  }

  // The next start rebuilds that board: every cube at its saved (rounded) place, in save order,
  // the waiting cube back on the launch spot and still waiting.
  GameSession again(data, url);
  ASSERT_TRUE(again.Started());
  ASSERT_TRUE(again.RunUntil(HasCubes, 60.0, kFrame));
  const json restored = again.State();
  const json record = json::parse(saved);
  ASSERT_EQ(restored["cubes"].size(), record["Datas"].size());
  for (size_t i = 0; i < restored["cubes"].size(); ++i) {
    const json& cube = restored["cubes"][i];
    const json& rec = record["Datas"][i];
    EXPECT_EQ(cube["number"], rec["Number"]) << i;
    EXPECT_EQ(cube.value("waiting", false), rec.value("IsCur", 0) == 1) << i;
    std::vector<double> at;
    ASSERT_TRUE(ParseSaveTuple(rec.value("Position", ""), 3, at)) << rec.dump();
    for (int k = 0; k < 3; ++k) {
      EXPECT_NEAR(cube["pos"][k].get<double>(), at[static_cast<size_t>(k)], 1e-4) << "cube " << i << " axis " << k;
      EXPECT_NEAR(cube["pos"][k].get<double>(), lastState["cubes"][i]["pos"][k].get<double>(), 0.05 + 1e-4)
          << "cube " << i << " axis " << k;
    }
  }
  ASSERT_TRUE(again.WaitForMainScreen());
  again.Run(1.0);
  const json playing = again.State();
  EXPECT_EQ(playing["cubes"].size(), restored["cubes"].size()) << "no second waiting cube is made";
  EXPECT_TRUE(NearLaunchSpot(GameSession::WaitingCube(playing))) << playing["cubes"].dump();
  EXPECT_EQ(again.Quit(), 0);
}

TEST(E2eBoardSave, GameKilledDuringTheDropInStartsAFreshBoardNextTime) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  const std::string url = UnusedLoopbackUrl();
  {
    GameSession game(data, url);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(game.RunUntil(HasCubes, 60.0, 0.05));
    game.Run(0.5);
    ASSERT_EQ(game.State().value("gameState", ""), "Pause");
    game.Process().Kill();
  }
  // The flag of the interrupted drop-in reached the file; a board saved by some other means since
  // then does not count.
  ASSERT_EQ(WriteStore(data, {{"CubeDatas", "string", BoardSaveText({{1.0, 0.5, 5.0, 6}, {0.0, 0.5, -2.6, 2, true}})}}), "");
  GameSession again(data, url);
  ASSERT_TRUE(again.Started());
  EXPECT_EQ(again.Cmd({{"cmd", "store"}, {"key", "PlayerData_LoadingCube"}}).value("value", json()), 1);
  ASSERT_TRUE(again.RunUntil(HasCubes, 60.0, 0.05));
  EXPECT_EQ(GameSession::CubeNumbers(again.State()), kFreshBoard);
  EXPECT_EQ(again.Quit(), 0);
}
