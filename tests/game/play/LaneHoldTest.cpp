// The lane holds its cubes: a bot that launches cube after cube across the whole width of the
// lane never sees a cube leave it (thrown over a rail, knocked off the end or pushed under the
// surface), and the lane fills until the game ends with the lane full. Cubes that still leave
// are taken off the board by the last guard.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "PlayFieldFixture.h"
#include "game/data/CubeDatas.h"

using engine::TouchPhase;
using LaneHoldTest = PlayFieldFixture;

namespace {
using L = PlayField::Layout;
constexpr float kUnitsPerPixel = 0.006f;  // one pixel of finger travel slides the cube this far

// Inside the lane: the centre between the walls, over the surface, not past either end and not
// above the walls' top.
bool InsideLane(const glm::vec3& p) {
  return std::abs(p.x) < L::kLaneWidth * 0.5f && p.y > 0.0f && p.y < L::kWallTop && p.z > L::kLaneNear &&
         p.z < L::kLaneFar;
}
}  // namespace

TEST_F(LaneHoldTest, FiveHundredLaunchesAcrossTheLaneStayOnIt) {
  constexpr int kMostLaunches = 2000;
  scene->GetRandom().Seed(2026);
  StartFreshRun();
  if (HasFatalFailure()) return;
  int launches = 0;
  int gamesOver = 0;
  size_t mostCubes = 0;
  int outside = 0;
  std::string firstOutside;
  std::vector<std::pair<int, size_t>> overs;  // launches and cubes on the board at each game over
  auto watch = [&] {
    for (DiceItem* d : Cubes()) {
      const glm::vec3 p = d->GetTransform().GetPosition();
      if (InsideLane(p) || d == center->CurLauncherDice.Get()) continue;
      if (++outside == 1)
        firstOutside = "cube " + std::to_string(d->Number) + " at (" + std::to_string(p.x) + ", " +
                       std::to_string(p.y) + ", " + std::to_string(p.z) + ") after launch " + std::to_string(launches);
    }
  };
  // Five hundred launches at least, and on until the first game over (how soon the lane fills
  // depends on how the throws happen to merge).
  while (launches < 500 || (overs.empty() && launches < kMostLaunches)) {
    bool ready = false;
    for (int i = 0; i < 400 && !ready; ++i) {
      Frame();
      watch();
      if (gameOverPanels > gamesOver) {
        // As the game-over window's restart does it: a fresh board drops in.
        gamesOver = gameOverPanels;
        size_t onBoard = 0;
        for (DiceItem* d : Cubes()) onBoard += d != center->CurLauncherDice.Get();
        overs.emplace_back(launches, onBoard);
        EventManager::PostEvent(EventKey::ClearAllCube);
      }
      DiceItem* w = center->CurLauncherDice.Get();
      ready = w && w->GetTransform().GetLocalScale().x > 0.99f;
    }
    ASSERT_TRUE(ready) << "a cube waits again after launch " << launches;
    // Spread over the slide range: a fixed low-discrepancy walk from edge to edge.
    const float target = -L::kSlideHalf + std::fmod(0.5f + 0.618034f * static_cast<float>(launches), 1.0f) * 2.0f * L::kSlideHalf;
    const float x = center->CurLauncherDice->GetTransform().GetPosition().x;
    const glm::vec2 down = kOnLane;
    Touch(TouchPhase::Began, down);
    Touch(TouchPhase::Moved, down + glm::vec2((target - x) / kUnitsPerPixel, 0.0f));
    Touch(TouchPhase::Ended, down + glm::vec2((target - x) / kUnitsPerPixel, 0.0f));
    ++launches;
    watch();
    mostCubes = std::max(mostCubes, Cubes().size());
  }
  EXPECT_EQ(outside, 0) << firstOutside;
  // Ordinary play ends the game: the lane fills until a launched cube stays short of the pile,
  // by the launcher. The first game over comes with the lane full (two layers hold 20-odd cubes,
  // more as they pile up), not with a few cubes on it.
  ASSERT_FALSE(overs.empty()) << "the lane filled until the game ended";
  EXPECT_GE(overs.front().second, 20u) << "cubes on the board when the game ended, after launch " << overs.front().first;
  EXPECT_GE(mostCubes, 15u) << "the cubes stay and the board grows";
  EXPECT_LE(mostCubes, static_cast<size_t>(L::kMaxBoardCubes)) << "a board the restore takes back whole";
  const auto saved = MyUserData::Instance().GetCubeDatas();
  ASSERT_TRUE(saved.has_value());
  for (const auto& r : saved->Datas) EXPECT_TRUE(InsideLane(DiceCtrlCenter::Ve3Parse(r.Position)) || r.IsCur) << r.Position;
}

// The last guard: a cube that leaves the lane anyway (below the surface, past a wall or an end)
// goes back to its pool and is not saved with the board.
TEST_F(LaneHoldTest, CubeThatLeavesTheLaneIsTakenOffTheBoard) {
  StartFreshRun();
  if (HasFatalFailure()) return;
  struct Case {
    const char* name;
    glm::vec3 at;
  };
  const Case cases[] = {
      {"under the surface", {0.0f, -3.0f, 6.0f}},
      {"past the left wall", {-L::kLaneWidth, 1.0f, 6.0f}},
      {"past the right wall", {L::kLaneWidth, 1.0f, 6.0f}},
      {"past the far end", {0.0f, 1.0f, L::kLaneFar + 3.0f}},
      {"behind the near end", {0.0f, 1.0f, L::kLaneNear - 3.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiceItem* lost = Place(9, c.at);
    ASSERT_NE(lost, nullptr);
    lost->rig->SetUseGravity(false);  // held there, as a cube falling away would be for a while
    DiceItem* kept = Place(9, {0.0f, 0.7f, 10.0f});
    Run(0.3f);
    EXPECT_FALSE(InPlay(lost)) << "back in its pool";
    EXPECT_FALSE(lost->GetObject().IsActiveSelf());
    EXPECT_TRUE(InPlay(kept)) << "the cube on the lane stays";
    Run(2.1f);
    const auto saved = MyUserData::Instance().GetCubeDatas();
    ASSERT_TRUE(saved.has_value());
    for (const auto& r : saved->Datas) EXPECT_TRUE(InsideLane(DiceCtrlCenter::Ve3Parse(r.Position)) || r.IsCur) << r.Position;
    kept->Dispose();
  }
}

// A merge throws its new cube at the nearest cube of the new number; it lands there and merges,
// near or far, along the lane or across it.
TEST_F(LaneHoldTest, ThrownCubeLandsOnItsTarget) {
  StartFreshRun();
  if (HasFatalFailure()) return;
  ClearLane();
  center->CurLauncherDice = nullptr;
  openWindows = 3;  // no new waiting cube, which could be a nearer target
  struct Case {
    const char* name;
    glm::vec3 merge, target;
  };
  const Case cases[] = {
      {"3 units down the lane", {0.0f, 0.6f, 3.0f}, {0.0f, 0.6f, 6.0f}},
      {"6 units down the lane", {0.0f, 0.6f, 3.0f}, {0.0f, 0.6f, 9.0f}},
      {"9 units down the lane", {0.0f, 0.6f, 2.5f}, {0.0f, 0.6f, 11.5f}},
      {"back towards the launcher", {1.0f, 0.6f, 11.0f}, {-1.0f, 0.6f, 4.0f}},
      {"across the lane", {-1.8f, 0.6f, 7.0f}, {1.8f, 0.6f, 7.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DiceItem* target = Place(4, c.target);
    DiceItem* a = Place(3, c.merge + glm::vec3(0.0f, 0.0f, -0.6f));
    DiceItem* b = Place(3, c.merge + glm::vec3(0.0f, 0.0f, 0.6f));
    ASSERT_TRUE(target && a && b);
    Run(0.2f);
    a->rig->SetVelocity({0.0f, 0.0f, 2.0f});
    ASSERT_TRUE(RunUntil([&] { return !InPlay(a) && !InPlay(b); }, 1.0f)) << "the pair merged";
    EXPECT_TRUE(RunUntil([&] { return !InPlay(target); }, 2.5f)) << "the thrown cube reached its target";
    ClearLane();
  }
}
