// Building the board at the start of a run from what the last run saved: damaged entries, the
// rotations the physics gets, and a game over the player left open.
#include <algorithm>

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

}  // namespace
