// The launcher in play: aiming with the finger, when a release launches, the card-cube cadence,
// and the game-over window's two board commands (revive clears near the launcher, restart drops
// in a fresh board).
#include <algorithm>
#include <functional>

#include "PlayFieldFixture.h"

using engine::TouchPhase;
using LauncherTest = PlayFieldFixture;

namespace {
// One pixel of finger travel slides the waiting cube by 0.06 * rate (0.1) lane units.
constexpr float kUnitsPerPixel = 0.006f;
constexpr float kBound = PlayField::Layout::kSlideHalf;
}  // namespace

TEST_F(LauncherTest, AimingFollowsTheFingerAndStopsAtTheSlideBounds) {
  StartFreshRun();
  if (HasFatalFailure()) return;
  DiceItem* cube = center->CurLauncherDice.Get();
  struct Case {
    const char* name;
    float startX;
    std::vector<float> moves;  // finger x of each move frame, relative to where it went down
    float wantX;
  };
  const Case cases[] = {
      {"a short slide right", 0.0f, {100.0f}, 100.0f * kUnitsPerPixel},
      {"a long slide right stops at the right bound", 0.0f, {1000.0f}, kBound},
      {"a long slide left stops at the left bound", 0.0f, {-1000.0f}, -kBound},
      // Clamped on every move: coming back from past the bound starts from the bound.
      {"past the bound and back", 1.5f, {200.0f, 100.0f}, kBound - 100.0f * kUnitsPerPixel},
      {"from the left bound inwards", -kBound, {-50.0f, 50.0f}, -kBound + 100.0f * kUnitsPerPixel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    glm::vec3 p = cube->GetTransform().GetPosition();
    p.x = c.startX;
    cube->GetTransform().SetPosition(p);
    Frame();
    const glm::vec3 before = cube->GetTransform().GetPosition();
    Touch(TouchPhase::Began, kOnLane);
    for (float dx : c.moves) Touch(TouchPhase::Moved, kOnLane + glm::vec2(dx, 0.0f));
    const glm::vec3 after = cube->GetTransform().GetPosition();
    EXPECT_NEAR(after.x, c.wantX, 2e-3f);
    EXPECT_NEAR(after.z, before.z, 2e-3f) << "the slide is sideways only";
    Touch(TouchPhase::Canceled, kOnLane);
    EXPECT_EQ(center->CurLauncherDice.Get(), cube) << "a cancelled touch does not launch";
  }
}

TEST_F(LauncherTest, ReleaseLaunchesOnlyOnAFreeMainScreenAwayFromButtons) {
  StartFreshRun();
  if (HasFatalFailure()) return;
  struct Case {
    const char* name;
    std::function<void()> block, unblock;
    glm::vec2 at;
  };
  const Case cases[] = {
      {"paused", [&] { gameMain->ChangeState(GameState::Pause); }, [&] { gameMain->RecoverState(); }, kOnLane},
      {"another window open", [&] { openWindows = 3; }, [&] { openWindows = 2; }, kOnLane},
      {"no main screen yet", [&] { center->UIMain = nullptr; }, [&] { center->UIMain = gameMain; }, kOnLane},
      {"finger on a button", [] {}, [] {}, kOverUi},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(RunUntil([&] { return center->CurLauncherDice.Get() != nullptr; }, 1.0f));
    DiceItem* cube = center->CurLauncherDice.Get();
    const float x0 = cube->GetTransform().GetPosition().x;
    c.block();
    Touch(TouchPhase::Began, c.at);
    Touch(TouchPhase::Moved, c.at + glm::vec2(200.0f, 0.0f));
    Touch(TouchPhase::Ended, c.at + glm::vec2(200.0f, 0.0f));
    Run(0.1f);
    EXPECT_EQ(center->CurLauncherDice.Get(), cube) << "still waiting";
    EXPECT_FALSE(cube->addForced);
    EXPECT_NEAR(cube->GetTransform().GetPosition().x, x0, 1e-3f) << "and not slid";
    c.unblock();
    Frame();
    Tap(kOnLane);
    EXPECT_TRUE(cube->addForced) << "the same release on a free lane launches";
    EXPECT_NE(center->CurLauncherDice.Get(), cube);
    Run(0.1f);
    EXPECT_GT(cube->rig->GetVelocity().z, 5.0f) << "down the lane";
  }
}

// The launcher counts down a drawn number (3 to 5 with the shipped tables) of ordinary cubes,
// then gives one card cube and draws again; the restricted mode never gives a card cube.
TEST_F(LauncherTest, CardCubeFollowsEachDrawnRunOfOrdinaryCubes) {
  for (bool restricted : {false, true}) {
    SCOPED_TRACE(restricted ? "restricted mode" : "full mode");
    if (restricted) {
      NewPlayer();
      center->IsChina = true;
    }
    StartFreshRun();
    if (HasFatalFailure()) return;
    std::vector<int> numbers;
    for (int i = 0; i < 16; ++i) {
      ASSERT_TRUE(RunUntil([&] { return center->CurLauncherDice.Get() != nullptr; }, 1.0f));
      numbers.push_back(center->CurLauncherDice->Number);
      Tap(kOnLane);
    }
    std::vector<int> runs{0};  // ordinary cubes before each card cube
    for (int n : numbers) {
      if (n < 0)
        runs.push_back(0);
      else
        ++runs.back();
    }
    if (restricted) {
      EXPECT_EQ(runs.size(), 1u) << "no card cube";
      continue;
    }
    ASSERT_GE(runs.size(), 3u) << "16 cubes hold at least two card cubes";
    for (size_t i = 0; i + 1 < runs.size(); ++i) {
      EXPECT_GE(runs[i], 3) << "run " << i;
      EXPECT_LE(runs[i], 5) << "run " << i;
    }
  }
}

TEST_F(LauncherTest, ReviveClearsOnlyTheCubesNearTheLauncher) {
  StartFreshRun();
  if (HasFatalFailure()) return;
  DiceItem* waiting = center->CurLauncherDice.Get();
  DiceItem* nearLeft = Place(5, {-1.5f, 0.6f, -1.0f});
  DiceItem* nearRight = Place(6, {1.5f, 0.6f, -0.3f});
  DiceItem* beyond = Place(7, {0.0f, 0.6f, 2.2f});
  Run(0.5f);
  const std::vector<DiceItem*> board = Cubes();

  // As the game-over window does it: play is paused when the reward arrives, and resumes when
  // the window's 0.3 s closing animation ends.
  gameMain->ChangeState(GameState::Pause);
  EventManager::PostEvent(EventKey::ClearNearCube);
  Run(0.3f);
  gameMain->RecoverState();
  Run(0.4f);
  for (DiceItem* gone : {waiting, nearLeft, nearRight}) EXPECT_FALSE(InPlay(gone));
  for (DiceItem* kept : board) {
    if (kept == waiting || kept == nearLeft || kept == nearRight) continue;
    EXPECT_TRUE(InPlay(kept));
  }
  EXPECT_TRUE(InPlay(beyond));
  EXPECT_FALSE(center->CurLauncherDice) << "the next cube comes 0.5 s after play resumed";
  Run(0.15f);
  ASSERT_TRUE(center->CurLauncherDice);
  EXPECT_NEAR(center->CurLauncherDice->GetTransform().GetPosition().z, PlayField::Layout::kLaunchZ, 0.05f);

  // The zone closed again 0.5 s after the revive: a cube resting there now stays.
  DiceItem* later = Place(8, {-1.5f, 0.7f, -1.0f});
  Run(0.5f);
  EXPECT_TRUE(InPlay(later));
  EXPECT_TRUE(InPlay(center->CurLauncherDice.Get()));
}

TEST_F(LauncherTest, RestartDropsInTheFreshNineAndKeepsRecordAndCoins) {
  // A saved run whose waiting cube is the only cube of number 1: the restart's drop-in takes it
  // back out of the pool as a board cube.
  store.SetString("CubeDatas", R"j({"Datas":[{"Position":"(0.0, 0.5, -2.6)","Rotation":"(0.0, 0.0, 0.0, 1.0)",)j"
                               R"j("Number":1,"IsCur":1},{"Position":"(0.0, 0.6, 3.0)",)j"
                               R"j("Rotation":"(0.0, 0.0, 0.0, 1.0)","Number":7,"IsCur":0}]})j");
  PlayerData& data = *MyUserData::Instance().playerData;
  data.CurPassNumber = 8;
  data.CoinNum = 1234;
  EventManager::PostEvent(EventKey::GameStart);
  Run(0.5f);
  ASSERT_TRUE(center->CurLauncherDice);
  ASSERT_EQ(Cubes().size(), 2u);

  gameMain->ChangeState(GameState::Pause);
  EventManager::PostEvent(EventKey::ClearAllCube);
  std::vector<int> numbers;
  for (DiceItem* d : Cubes()) numbers.push_back(d->Number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 3, 3}));
  for (DiceItem* d : Cubes()) {
    EXPECT_NE(d, center->CurLauncherDice.Get()) << "a board cube is not the waiting cube";
  }
  Run(0.3f);
  gameMain->RecoverState();
  Run(0.4f);
  for (DiceItem* d : Cubes()) {
    if (d != center->CurLauncherDice.Get()) continue;
    EXPECT_NEAR(d->GetTransform().GetPosition().z, PlayField::Layout::kLaunchZ, 0.05f)
        << "only a cube on the launch spot waits";
  }
  ASSERT_TRUE(RunUntil([&] { return MyUserData::Instance().playerData->LoadingCube.Value() == 0; }, 2.0f));
  Run(0.6f);
  ASSERT_TRUE(center->CurLauncherDice);
  EXPECT_NEAR(center->CurLauncherDice->GetTransform().GetPosition().z, PlayField::Layout::kLaunchZ, 0.05f);
  EXPECT_EQ(Cubes().size(), 10u);
  EXPECT_EQ(data.CurPassNumber.Value(), 8);
  EXPECT_EQ(data.CoinNum.Value(), 1234);
}
