// Building the board at the start of a run from what the last run saved: damaged entries, the
// rotations the physics gets, and a game over the player left open.
#include <algorithm>
#include <cstdio>

#include "PlayFieldFixture.h"

namespace {

using BoardRestoreTest = PlayFieldFixture;

std::vector<int> Numbers(const std::vector<DiceItem*>& cubes) {
  std::vector<int> out;
  for (DiceItem* d : cubes) out.push_back(d->Number);
  return out;
}

const std::vector<int> kFreshBoard{1, 1, 1, 1, 2, 2, 2, 3, 3};

TEST_F(BoardRestoreTest, DamagedSavedBoardStartsAFreshBoard) {
  const char* damaged[] = {
      "not json at all",
      R"j({"Datas":[{"Position":"(0.0, 0.5, 6.0)","Rot)j",  // cut off mid-write
      R"j({"Datas":5})j",
      R"j([{"Number":2}])j",
      R"j({})j",
      R"j({"Datas":null})j",
      // Readable, but no record names a cube there is.
      R"j({"Datas":[{"Position":"(0.0, 0.5, 6.0)","Rotation":"(0.0, 0.0, 0.0, 1.0)","Number":0,"IsCur":1}]})j",
      R"j({"Datas":[{"Position":"(0.0, 0.5, 6.0)","Rotation":"(0.0, 0.0, 0.0, 1.0)","Number":999,"IsCur":0}]})j",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    NewPlayer();
    store.SetString("CubeDatas", text);
    EventManager::PostEvent(EventKey::GameStart);
    EXPECT_EQ(Numbers(Cubes()), kFreshBoard);
    EXPECT_EQ(MyUserData::Instance().playerData->LoadingCube.Value(), 1) << "the drop-in runs";
    Run(2.3f);
    EXPECT_EQ(gameMain->State, GameState::Normal);
    EXPECT_TRUE(center->CurLauncherDice) << "play goes on";
    Run(2.0f);
    const auto saved = MyUserData::Instance().GetCubeDatas();
    ASSERT_TRUE(saved.has_value()) << "the damaged entry is replaced by the next save";
    EXPECT_EQ(saved->Datas.size(), 10u);
  }
}

TEST_F(BoardRestoreTest, SavedCubesComeBackWithUnitRotationsAndBadRecordsAreSkipped) {
  struct Record {
    int number;
    const char* position;
    const char* rotation;
    glm::quat want;  // the rotation the cube gets (w, x, y, z)
  };
  const float h = 0.70710678f;
  const Record records[] = {
      {4, "(-1.5, 0.6, 6.0)", "(0.0, 0.7, 0.0, 0.7)", glm::quat(h, 0.0f, h, 0.0f)},  // rounded, so short of unit
      {5, "(0.0, 0.6, 6.0)", "(0.0, 0.0, 0.0, 2.0)", glm::quat(1.0f, 0.0f, 0.0f, 0.0f)},
      {6, "(1.5, 0.6, 6.0)", "(0.0, 0.0, 0.0, 0.0)", glm::quat(1.0f, 0.0f, 0.0f, 0.0f)},
      {7, "(0.0, 0.6, 9.0)", "(0.1, 0.2)", glm::quat(1.0f, 0.0f, 0.0f, 0.0f)},            // too few parts
      {0, "(1.5, 0.6, 9.0)", "(0.0, 0.0, 0.0, 1.0)", glm::quat(1.0f, 0.0f, 0.0f, 0.0f)},  // no such cube: skipped
  };
  std::string json = R"j({"Datas":[)j";
  for (const Record& r : records)
    json += std::string(R"j({"Position":")j") + r.position + R"j(","Rotation":")j" + r.rotation + R"j(","Number":)j" +
            std::to_string(r.number) + R"j(,"IsCur":0},)j";
  json += R"j({"Position":"(0.0, 0.5, -2.6)","Rotation":"(0.0, 0.0, 0.0, 1.0)","Number":-3,"IsCur":1}]})j";
  store.SetString("CubeDatas", json);

  EventManager::PostEvent(EventKey::GameStart);
  const std::vector<DiceItem*> cubes = Cubes();
  ASSERT_EQ(Numbers(cubes), (std::vector<int>{4, 5, 6, 7, -3}));
  EXPECT_EQ(MyUserData::Instance().playerData->LoadingCube.Value(), 0) << "no drop-in";
  auto check = [&](const char* when) {
    for (size_t i = 0; i < 4; ++i) {
      SCOPED_TRACE(testing::Message() << when << ", cube " << records[i].number << " " << records[i].rotation);
      const glm::quat q = cubes[i]->GetTransform().GetRotation();
      EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
      EXPECT_NEAR(std::abs(glm::dot(q, records[i].want)), 1.0f, 1e-4f);
    }
  };
  check("as restored");
  Run(1.0f);
  check("after a second of physics");
  for (size_t i = 0; i < 4; ++i)
    EXPECT_NEAR(cubes[i]->GetTransform().GetPosition().y, PlayAssets::CubeSize(records[i].number) * 0.5f, 0.02f)
        << "cube " << records[i].number << " rests flat on the lane";

  DiceItem* waiting = center->CurLauncherDice.Get();
  ASSERT_EQ(waiting, cubes[4]);
  EXPECT_TRUE(waiting->Dir->IsActiveSelf());
  EXPECT_TRUE(launcher->hasDice);
  EXPECT_EQ(Cubes().size(), 5u) << "no new cube while the restored one waits";
}

TEST_F(BoardRestoreTest, AGameOverLeftOpenShowsAgainOnceTheBoardIsBuilt) {
  for (bool savedBoard : {true, false}) {
    SCOPED_TRACE(savedBoard ? "saved board" : "no saved board");
    NewPlayer();
    if (savedBoard)
      store.SetString("CubeDatas", R"j({"Datas":[{"Position":"(0.0, 0.6, -1.0)","Rotation":"(0.0, 0.0, 0.0, 1.0)",)j"
                                   R"j("Number":6,"IsCur":0}]})j");
    MyUserData::Instance().playerData->IsDie = 1;
    EventManager::PostEvent(EventKey::GameStart);
    EXPECT_EQ(gameOverPanels, 1);
    EXPECT_EQ(Numbers(Cubes()), savedBoard ? std::vector<int>{6} : kFreshBoard);
    // "GameStart" comes again when the exchange window closes; the board is built once a run.
    EventManager::PostEvent(EventKey::GameStart);
    EXPECT_EQ(gameOverPanels, 1);
    EXPECT_EQ(Cubes().size(), savedBoard ? 1u : kFreshBoard.size());
  }
}

std::string Record(int number, glm::vec3 p) {
  char text[160];
  std::snprintf(text, sizeof text,
                R"j({"Position":"(%.1f, %.1f, %.1f)","Rotation":"(0.0, 0.0, 0.0, 1.0)","Number":%d,"IsCur":0})j", p.x,
                p.y, p.z, number);
  return text;
}
std::string Board(const std::vector<std::string>& records) {
  std::string json = R"j({"Datas":[)j";
  for (size_t i = 0; i < records.size(); ++i) json += (i ? "," : "") + records[i];
  return json + "]}";
}

// A stored board holds what the lane can hold: cubes off the lane, cubes inside another and cubes
// past the most a lane holds are dropped (and the log says how many), however many were stored.
TEST_F(BoardRestoreTest, RestoredBoardHoldsWhatTheLaneCanHold) {
  using L = PlayField::Layout;
  // Every place of a 1-unit grid over the lane, six layers high: 510 cubes that do not overlap.
  std::vector<glm::vec3> grid;
  for (float y = 0.5f; y < 6.0f; y += 1.0f)
    for (float z = L::kLaneNear + 0.5f; z < L::kLaneFar; z += 1.0f)
      for (float x = -2.0f; x <= 2.0f; x += 1.0f) grid.push_back({x, y, z});
  std::vector<std::string> full;
  for (int i = 0; i < 3000; ++i) full.push_back(Record(1, grid[static_cast<size_t>(i) % grid.size()]));

  const std::vector<std::string> mixed = {
      Record(4, {0.0f, 0.6f, 6.0f}),      Record(5, {0.0f, 0.6f, 6.3f}),  // inside the first
      Record(6, {0.0f, -3000.0f, 6.0f}),  // fell through the lane
      Record(6, {4.0f, 0.6f, 6.0f}),      Record(6, {-4.0f, 0.6f, 6.0f}),  // past the walls
      Record(6, {0.0f, 0.6f, 20.0f}),     Record(6, {0.0f, 0.6f, -9.0f}),  // past the ends
      Record(7, {1.5f, 0.6f, 9.0f}),      Record(7, {1.5f, 0.6f, 9.0f}),   // the same place twice
      Record(8, {-1.5f, 0.7f, 9.0f}),
  };
  struct Case {
    const char* name;
    std::string board;
    std::vector<int> want;  // numbers restored; empty: kMaxBoardCubes cubes of 1
    const char* logged;
  };
  const Case cases[] = {
      {"3,000 stored cubes", Board(full), {}, "85 of 3000 cubes restored; dropped 0 off the lane, 425 overlapping, 2490 past"},
      {"cubes off the lane and overlapping", Board(mixed), {4, 7, 8}, "3 of 10 cubes restored; dropped 5 off the lane, 2 overlapping, 0 past"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewPlayer();
    store.SetString("CubeDatas", c.board);
    testing::internal::CaptureStderr();
    EventManager::PostEvent(EventKey::GameStart);
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    if (c.want.empty())
      EXPECT_EQ(Numbers(Cubes()), std::vector<int>(static_cast<size_t>(L::kMaxBoardCubes), 1));
    else
      EXPECT_EQ(Numbers(Cubes()), c.want);
    Run(2.5f);
    const auto saved = MyUserData::Instance().GetCubeDatas();
    ASSERT_TRUE(saved.has_value());
    EXPECT_LE(saved->Datas.size(), static_cast<size_t>(L::kMaxBoardCubes) + 1) << "the next save holds the bounded board";
  }
}

}  // namespace
