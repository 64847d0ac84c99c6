// Game over: a launched cube that comes to rest in the game-over zone by the launcher ends the
// game; with no rewarded ads left the window offers only the restart, which drops in a fresh board
// and keeps the player's record and balances.
#include <gtest/gtest.h>

#include "e2e/GameSession.h"

using nlohmann::json;

namespace {

bool ActiveInHierarchy(GameSession& game, const std::string& path) {
  const json answer = game.Cmd({{"cmd", "ui"}, {"path", path}});
  return answer.value("ok", false) && answer["node"].value("activeInHierarchy", false);
}

json Stored(GameSession& game, const std::string& key) {
  return game.Cmd({{"cmd", "store"}, {"key", key}}).value("value", json());
}

}  // namespace

TEST(E2eGameOver, CubeAtRestInTheZoneEndsTheGameAndRestartDropsAFreshBoard) {
  TempFolder tmp;
  const std::string data = tmp.Sub("data");
  // The lane is full down the middle, right up to the launcher: a launched 6 stops just past the
  // launch spot, inside the game-over zone. Today's rewarded ads are used up.
  std::vector<SavedCube> board;
  int k = 0;
  for (double z = -1.4; z < 12.5; z += 1.1) board.push_back({0.0, 0.5, z, 2 + (k++ % 2)});
  board.push_back({0.0, 0.5, -2.6, 6, true});
  ASSERT_EQ(WriteStore(data, {{"CubeDatas", "string", BoardSaveText(board)},
                              {"PlayerData_CurPassNumber", "int", 6},
                              {"PlayerData_CoinNum", "int", 1234},
                              {"PlayerData_ADData_TimeData", "string", "06/01/2025 08:00:00"},
                              {"PlayerData_ADData_CurADNum", "int", 0}}),
            "");
  GameSession game(data, UnusedLoopbackUrl(), {"--clock", "06/01/2025 10:00:00"});
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  json state = game.State();
  ASSERT_EQ(state.value("adNumber", -1), 0);
  ASSERT_EQ(state["cubes"].size(), board.size());
  ASSERT_TRUE(game.Cmd({{"cmd", "launch"}, {"dx", 0}}).value("ok", false));

  ASSERT_TRUE(game.WaitForWindow("UIGameOverPanel", 20.0, 0.1));
  state = game.State();
  EXPECT_EQ(state.value("gameState", ""), "Pause");
  EXPECT_EQ(Stored(game, "PlayerData_IsDie"), 1);
  bool restingInZone = false;
  for (const auto& cube : state["cubes"])
    if (cube.value("launched", false) && cube["number"] == 6) restingInZone = cube["pos"][2].get<double>() < 0.2;
  EXPECT_TRUE(restingInZone) << state["cubes"].dump();

  // No ads left: restart only, and the close button (which comes with the ad offer) never shows.
  game.Run(3.5);
  EXPECT_TRUE(ActiveInHierarchy(game, "UIGameOverPanel/@RestartBtn"));
  EXPECT_FALSE(ActiveInHierarchy(game, "UIGameOverPanel/@ADBtn"));
  EXPECT_FALSE(ActiveInHierarchy(game, "UIGameOverPanel/@closeBtn"));
  EXPECT_TRUE(GameSession::HasWindow(game.State(), "UIGameOverPanel")) << "the game waits for the player";

  const json restart = game.Cmd({{"cmd", "tap"}, {"path", "UIGameOverPanel/@RestartBtn"}});
  ASSERT_TRUE(restart.value("ok", false)) << restart.dump();
  ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::HasWindow(s, "UIGameOverPanel"); }, 5.0, 0.05));
  state = game.State();
  EXPECT_EQ(GameSession::CubeNumbers(state), (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 3, 3}));
  EXPECT_EQ(Stored(game, "PlayerData_IsDie"), 0);
  ASSERT_TRUE(game.RunUntil([](const json& s) { return !GameSession::WaitingCube(s).is_null(); }, 10.0, 0.1));
  state = game.State();
  EXPECT_EQ(state["cubes"].size(), 10u);
  EXPECT_EQ(state.value("gameState", ""), "Normal");
  EXPECT_EQ(state.value("curPassNumber", -1), 6) << "the record stays";
  EXPECT_EQ(state["balances"].value("coin", -1), 1234) << "balances stay";
  EXPECT_EQ(GameSession::WindowNames(state), (std::vector<std::string>{"UIMainPanel", "UIFlyMainPanel"}));
  EXPECT_EQ(game.Quit(), 0);
}
