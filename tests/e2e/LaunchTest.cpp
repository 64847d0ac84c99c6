// Aiming and launching through the real touch input: the waiting cube follows the finger sideways
// (0.006 lane units per screen pixel), leaves when the finger lifts, and stops at the lane's edge.
#include <gtest/gtest.h>

#include "e2e/GameSession.h"

using nlohmann::json;

namespace {

bool HasWaitingCube(const json& s) { return !GameSession::WaitingCube(s).is_null(); }

json LaunchedCube(const json& state) {
  for (const auto& c : state["cubes"])
    if (c.value("launched", false)) return c;
  return nullptr;
}

json Touch(GameSession& game, const char* phase, double x, double y) {
  return game.Cmd({{"cmd", "touch"}, {"phase", phase}, {"x", x}, {"y", y}});
}

}  // namespace

TEST(E2eLaunch, WaitingCubeFollowsTheFingerLaunchesOnReleaseAndStopsAtTheLaneEdge) {
  TempFolder tmp;
  GameSession game(tmp.Sub("data"), UnusedLoopbackUrl());
  ASSERT_TRUE(game.Started());
  ASSERT_TRUE(game.WaitForMainScreen());
  ASSERT_TRUE(game.RunUntil(HasWaitingCube, 10.0, 0.1));

  // Low on the screen, over the lane and under no window element.
  const double y = 750.0;
  ASSERT_TRUE(Touch(game, "began", 270.0, y).value("ok", false));
  ASSERT_TRUE(Touch(game, "moved", 320.0, y).value("ok", false));
  ASSERT_TRUE(Touch(game, "moved", 370.0, y).value("ok", false));
  json state = game.State();
  json waiting = GameSession::WaitingCube(state);
  ASSERT_FALSE(waiting.is_null()) << "a moving finger only aims";
  EXPECT_NEAR(waiting["pos"][0].get<double>(), 0.6, 0.02) << "100 px to the right";
  EXPECT_NEAR(waiting["pos"][2].get<double>(), -2.6, 0.02);

  ASSERT_TRUE(Touch(game, "ended", 370.0, y).value("ok", false));
  game.Run(0.2);
  state = game.State();
  EXPECT_TRUE(GameSession::WaitingCube(state).is_null());
  const json launched = LaunchedCube(state);
  ASSERT_FALSE(launched.is_null()) << state["cubes"].dump();
  EXPECT_NEAR(launched["pos"][0].get<double>(), 0.6, 0.05) << "it leaves where it was aimed";
  EXPECT_GT(launched["pos"][2].get<double>(), -2.0) << "down the lane";

  // The next cube: a slide far past the left edge stops exactly at it.
  ASSERT_TRUE(game.RunUntil(HasWaitingCube, 5.0, 0.1));
  ASSERT_TRUE(game.Cmd({{"cmd", "launch"}, {"dx", -1000}}).value("ok", false));
  state = game.State();
  json edge;  // the launched cube nearest the launcher is the one that just left
  for (const auto& c : state["cubes"])
    if (c.value("launched", false) && (edge.is_null() || c["pos"][2] < edge["pos"][2])) edge = c;
  ASSERT_FALSE(edge.is_null()) << state["cubes"].dump();
  EXPECT_LT(edge["pos"][2].get<double>(), -2.0) << edge.dump();
  EXPECT_NEAR(edge["pos"][0].get<double>(), -1.9, 0.01) << edge.dump();
  EXPECT_EQ(game.Quit(), 0);
}
