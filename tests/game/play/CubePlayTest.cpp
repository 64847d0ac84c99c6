/*
 * Plays the board as a run does: a posted GameStart builds or restores the cubes, Run moves
 * simulated time on, and the tests read the result from the cubes, the player data and the store.
 * A fresh board takes about 2 s to drop in, with play paused and no cube waiting, so tests that
 * need a waiting cube run past that first. The save tests also depend on LoadingCube, which stays
 * 1 during the drop-in and makes a start build a fresh board instead of restoring the saved one.
 */
#include <algorithm>

#include "PlayFieldFixture.h"
#include "game/data/CubeDatas.h"
#include "game/data/VectorText.h"

using CubePlayTest = PlayFieldFixture;

TEST_F(CubePlayTest, FreshBoardDropsInThenACubeWaits) {
  EventManager::PostEvent(EventKey::GameStart);
  EXPECT_EQ(gameMain->State, GameState::Pause) << "the drop-in pauses play";
  std::vector<int> numbers;
  for (DiceItem* d : Cubes()) numbers.push_back(d->Number);
  EXPECT_EQ(numbers, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 3, 3}));
  EXPECT_EQ(MyUserData::Instance().playerData->LoadingCube.Value(), 1);
  Run(1.0f);
  EXPECT_FALSE(center->CurLauncherDice) << "no cube waits during the drop-in";
  // Brings the total to 2.2 s, just past the 2 s drop-in, when play resumes and LoadingCube
  // returns to 0.
  Run(1.2f);
  EXPECT_EQ(gameMain->State, GameState::Normal);
  EXPECT_EQ(MyUserData::Instance().playerData->LoadingCube.Value(), 0);
  ASSERT_TRUE(center->CurLauncherDice);
  const glm::vec3 p = center->CurLauncherDice->GetTransform().GetPosition();
  EXPECT_NEAR(p.z, PlayField::Layout::kLaunchZ, 1e-3);
  EXPECT_TRUE(center->CurLauncherDice->Dir->IsActiveSelf()) << "the aim arrow shows";
}

// The launch sends the cube down the lane at the cube asset's launch speed; on an empty lane it
// slides well down the lane, past the fresh board's first row, and comes to rest on it.
TEST_F(CubePlayTest, LaunchedCubeTravelsDownTheLane) {
  EventManager::PostEvent(EventKey::GameStart);
  Run(2.3f);
  DiceItem* cube = center->CurLauncherDice.Get();
  ASSERT_NE(cube, nullptr);
  const float z0 = cube->GetTransform().GetPosition().z;
  cube->AddForce();
  EXPECT_NEAR(cube->rig->GetVelocity().z, PlayAssets::kLaunchSpeed, 0.5f);
  EXPECT_EQ(cube->Power, glm::vec3(0.0f, 0.0f, PlayAssets::kLaunchSpeed));
  Run(0.2f);
  // More than 2 units in 0.2 s means an average above 10 units per second, so a cube that merely
  // creeps forward fails.
  EXPECT_GT(cube->GetTransform().GetPosition().z, z0 + 2.0f);
  EXPECT_TRUE(cube->addForced);

  ClearLane();
  // The first launch had the fresh board ahead of it; this one uses the next waiting cube on an
  // empty lane.
  ASSERT_TRUE(RunUntil([&] { return center->CurLauncherDice; }, 1.0f));
  cube = center->CurLauncherDice.Get();
  Run(0.3f);  // grown to full size
  cube->AddForce();
  // The cube was launched directly and not through the launcher, so the test itself gives up the
  // waiting place.
  center->CurLauncherDice = nullptr;
  // Lets the cube get well under way before the wait for rest begins.
  Run(0.5f);
  ASSERT_TRUE(RunUntil([&] { return cube->rig->IsResting(0.01f); }, 5.0f)) << "the cube comes to rest";
  const float z = cube->GetTransform().GetPosition().z;
  EXPECT_GT(z, 8.0f) << "it slides well down the lane";
  EXPECT_LT(z, PlayField::Layout::kLaneFar) << "and stays on the lane";
}

TEST_F(CubePlayTest, TwoEqualCubesMergeIntoTheNextNumberAndPayLater) {
  EventManager::PostEvent(EventKey::GameStart);
  Run(2.3f);
  DicePool* pool = DicePool::Instance(*scene);
  pool->ReleaseAll();
  // ReleaseAll has taken back the waiting cube too, so the reference to it must not stay.
  center->CurLauncherDice = nullptr;
  DiceItem* a = pool->Get(2);
  DiceItem* b = pool->Get(2);
  a->GetTransform().SetPosition({-0.3f, 0.5f, 6.0f});
  b->GetTransform().SetPosition({0.8f, 0.5f, 6.0f});
  // Activated after both are placed, so they enter play at these spots and not wherever the pool
  // left them.
  a->GetObject().SetActive(true);
  b->GetObject().SetActive(true);
  const int coinsBefore = MyUserData::Instance().playerData->CoinNum.Value();
  // The centres are 1.1 units apart. At 3 units per second the cube would cover 1.5 units in the
  // 0.5 s run if nothing slowed it, enough to reach the other.
  a->rig->SetVelocity({3.0f, 0.0f, 0.0f});
  Run(0.5f);
  std::vector<int> numbers;
  // Counting by number keeps a newly arrived waiting cube of another number from upsetting the
  // result.
  for (DiceItem* d : Cubes()) numbers.push_back(d->Number);
  EXPECT_TRUE(std::count(numbers.begin(), numbers.end(), 3) == 1) << "one cube of number 3";
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), 2), 0);
  EXPECT_EQ(MyUserData::Instance().playerData->CurPassNumber.Value(), 0) << "merges into 3 record nothing";
  EXPECT_EQ(MyUserData::Instance().playerData->CoinNum.Value(), coinsBefore) << "coins are not paid at the merge";
}

TEST_F(CubePlayTest, BoardIsSavedEveryTwoSecondsWithTheWaitingCubeMarked) {
  // Something has to be stored first, or finding no save after GameStart would not show that the
  // drop-in deleted it.
  store.SetString("CubeDatas", R"j({"Datas":[]})j");
  MyUserData::Instance().playerData->LoadingCube = 1;  // an interrupted drop-in: build a fresh board
  EventManager::PostEvent(EventKey::GameStart);
  EXPECT_FALSE(MyUserData::Instance().GetCubeDatas().has_value()) << "the drop-in deletes the saved board";
  // Covers 2 s of drop-in and 2 s for a save to come round, with a little to spare.
  Run(4.3f);
  const auto saved = MyUserData::Instance().GetCubeDatas();
  ASSERT_TRUE(saved.has_value());
  // Nine cubes of the fresh board plus the waiting one.
  EXPECT_EQ(saved->Datas.size(), 10u);
  int waiting = 0;
  for (const auto& d : saved->Datas) waiting += d.IsCur;
  EXPECT_EQ(waiting, 1);
  const std::string json = store.GetString("CubeDatas");
  // Searching backwards from position 0 makes this a prefix test. It pins the stored text itself,
  // which reading the board back through GetCubeDatas would not do.
  EXPECT_EQ(json.rfind("{\"Datas\":[{\"Position\":\"(", 0), 0u) << json;
}

TEST_F(CubePlayTest, RestartRestoresTheSavedBoardAndTheWaitingCube) {
  EventManager::PostEvent(EventKey::GameStart);
  // Long enough for the drop-in to end, which clears LoadingCube, and for a save to follow; with
  // the flag still set, the next start would build a fresh board.
  Run(4.4f);
  const auto saved = MyUserData::Instance().GetCubeDatas();
  ASSERT_TRUE(saved.has_value());
  CloseSession();
  OpenSession();
  EventManager::PostEvent(EventKey::GameStart);
  const auto cubes = Cubes();
  ASSERT_EQ(cubes.size(), saved->Datas.size());
  for (size_t i = 0; i < cubes.size(); ++i) {
    EXPECT_EQ(cubes[i]->Number, saved->Datas[i].Number);
    // Compares with the stored text and not the old cubes, so rounding in the text does not count.
    // No Run has followed GameStart, so physics has not moved the cubes yet.
    const glm::vec3 want = VectorText::Ve3Parse(saved->Datas[i].Position);
    EXPECT_NEAR(glm::distance(cubes[i]->GetTransform().GetPosition(), want), 0.0f, 1e-4);
  }
  ASSERT_TRUE(center->CurLauncherDice);
  EXPECT_TRUE(launcher->hasDice);
}

// The drop-in of a fresh board and the restore of a saved one hold the pause until their own end:
// a window that pauses and resumes meanwhile does not thaw the board.
TEST_F(CubePlayTest, TheBoardsOwnPausesHoldUntilTheirOwnEnd) {
  struct Case {
    const char* name;
    const char* saved;   // the saved board, or null for a fresh one
    float windowAt, end;  // when the window comes and goes, when the board's own pause ends
  };
  const Case cases[] = {
      {"drop-in", nullptr, 0.5f, 2.0f},
      {"restore", R"j({"Datas":[{"Position":"(0.0, 0.6, 6.0)","Rotation":"(0.0, 0.0, 0.0, 1.0)","Number":5,"IsCur":0}]})j",
       0.05f, 0.2f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewPlayer();
    if (c.saved) store.SetString("CubeDatas", c.saved);
    EventManager::PostEvent(EventKey::GameStart);
    Run(c.windowAt);
    gameMain->ChangeState(GameState::Pause);  // a window over the board comes and goes
    // Takes back the window's pause alone; the one the board holds has to survive it.
    gameMain->RecoverState();
    EXPECT_EQ(gameMain->State, GameState::Pause) << "the board still holds play";
    for (DiceItem* d : Cubes()) EXPECT_FALSE(d->boxCollider->IsEnabled()) << "and its cubes stay frozen";
    // Ends 0.1 s after the board's own pause: for the drop-in 0.5 + 1.6 = 2.1 s, for the restore
    // 0.05 + 0.25 = 0.3 s.
    Run(c.end - c.windowAt + 0.1f);
    EXPECT_EQ(gameMain->State, GameState::Normal);
    for (DiceItem* d : Cubes()) EXPECT_TRUE(d->boxCollider->IsEnabled()) << "colliders back when play resumes";
  }
}
