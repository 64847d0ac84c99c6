// Merges on the lane: what two equal cubes turn into, what they record and offer, where the new
// cube is thrown, when the coins arrive, pooled cubes that come back, and the game-over watch.
#include <algorithm>
#include <optional>
#include <set>

#include "PlayFieldFixture.h"
#include "engine/ui/Text.h"
#include "game/play/FlyText.h"

namespace {

class MergeTest : public PlayFieldFixture {
 protected:
  // A fresh run with the lane emptied; the launcher's next cube (a 2, or a card 2, on an empty
  // lane) waits on the launch spot.
  void StartOnEmptyLane() {
    StartFreshRun();
    if (HasFatalFailure()) return;
    ClearLane();
    ASSERT_TRUE(RunUntil([&] { return center->CurLauncherDice.Get() != nullptr; }, 1.0f));
    waiting = center->CurLauncherDice.Get();
  }

  // Two cubes side by side at `at`, 2 units apart.
  std::pair<DiceItem*, DiceItem*> PlacePair(int left, int right, glm::vec3 at) {
    return {Place(left, at - glm::vec3(1.0f, 0.0f, 0.0f)), Place(right, at + glm::vec3(1.0f, 0.0f, 0.0f))};
  }
  // Pushes a into b. Returns the cube of the next number once both have left play, or null when
  // they never merged.
  DiceItem* Collide(DiceItem* a, DiceItem* b) {
    if (!a || !b) return nullptr;
    const std::vector<DiceItem*> before = Cubes();
    Frame();
    a->rig->SetVelocity({3.0f, 0.0f, 0.0f});
    if (!RunUntil([&] { return !InPlay(a) && !InPlay(b); }, 1.5f)) return nullptr;
    for (DiceItem* d : Cubes())
      if (d->Number == std::abs(a->Number) + 1 && std::find(before.begin(), before.end(), d) == before.end()) return d;
    return nullptr;
  }
  DiceItem* Merge(int left, int right, glm::vec3 at) {
    auto [a, b] = PlacePair(left, right, at);
    return Collide(a, b);
  }

  DiceItem* waiting = nullptr;
  const glm::vec3 kMergeSpot{0.0f, 0.6f, 5.5f};
};

TEST_F(MergeTest, EqualCubesMergeIntoTheNextNumberAndRecordNewHighs) {
  StartOnEmptyLane();
  if (HasFatalFailure()) return;
  PlayerData& data = *MyUserData::Instance().playerData;
  struct Case {
    int left, right, highBefore;
    bool restricted;
    int highAfter;
    bool cardPick;
    std::optional<Offer> offer;
  };
  // The shipped reward rows: 4 to 9 pay coins (type 0), 10 the gift card (5), 11 dollars (4).
  const Case cases[] = {
      {2, 2, 0, false, 0, false, std::nullopt},            // merges into 2 and 3 record nothing
      {3, 3, 0, false, 4, false, Offer{0, 4, true}},       // the first 4
      {-5, 5, 5, false, 6, true, Offer{0, 6, true}},       // a card cube opens the card pick
      {-4, -4, 9, false, 9, true, std::nullopt},           // below 6 an old number offers nothing
      {4, 4, 5, false, 5, false, std::nullopt},            // equal to the record: no new record
      {9, 9, 9, false, 10, false, Offer{5, 10, true}},     // gift-card reward
      {9, 9, 9, true, 10, false, Offer{0, 10, true}},      // ... coins only in restricted mode
      {10, 10, 10, false, 11, false, Offer{4, 11, true}},  // dollar reward
      {10, 10, 10, true, 11, false, Offer{0, 11, true}},   // ... coins only in restricted mode
      {30, 30, 30, false, 30, false, std::nullopt},        // nothing is recorded past 30
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.left << "+" << c.right << " with record " << c.highBefore
                                    << (c.restricted ? " restricted" : ""));
    data.CurPassNumber = c.highBefore;
    center->IsChina = c.restricted;
    cardPanels = 0;
    offers.clear();
    std::vector<std::string> sent;
    PlayHooks::SendEvent = [&sent](const char* name) { sent.emplace_back(name); };
    DiceItem* merged = Merge(c.left, c.right, kMergeSpot);
    PlayHooks::SendEvent = nullptr;
    ASSERT_NE(merged, nullptr);
    // "combine_{n}" reports a new record, and only that.
    EXPECT_EQ(sent, c.highAfter > c.highBefore ? std::vector<std::string>{"combine_" + std::to_string(c.highAfter)}
                                               : std::vector<std::string>{});
    EXPECT_EQ(merged->Number, std::abs(c.left) + 1) << "an ordinary cube of the next number";
    EXPECT_EQ(data.CurPassNumber.Value(), c.highAfter);
    EXPECT_EQ(cardPanels, c.cardPick ? 1 : 0);
    if (c.offer) {
      ASSERT_EQ(center->ChanceDatas.size(), 1u) << "the offer waits in the queue";
      EXPECT_EQ(center->ChanceDatas.front().Type, c.offer->type);
    } else {
      EXPECT_TRUE(center->ChanceDatas.empty());
    }
    EXPECT_TRUE(offers.empty()) << "the reward window opens 2 s after the merge";
    Run(2.1f);
    EXPECT_EQ(offers, c.offer ? std::vector<Offer>{*c.offer} : std::vector<Offer>{});
    EXPECT_TRUE(center->ChanceDatas.empty());
    center->IsChina = false;
    ClearLane();
    ASSERT_TRUE(RunUntil([&] { return center->CurLauncherDice.Get() != nullptr; }, 1.0f));
  }
}

TEST_F(MergeTest, CoinsArriveWhenTheFloatingTextEndsNotAtTheMerge) {
  StartOnEmptyLane();
  if (HasFatalFailure()) return;
  PlayerData& data = *MyUserData::Instance().playerData;
  data.CoinNum = 0;
  ASSERT_NE(Merge(2, 2, kMergeSpot), nullptr);
  const auto& texts = FlyText::Instance()->InUse();
  ASSERT_EQ(texts.size(), 1u) << "one floating coin text at the merge";
  const std::string label = texts.front()->showTxt->GetText();
  ASSERT_EQ(label.rfind('+', 0), 0u) << label;
  const int coins = std::stoi(label.substr(1));
  EXPECT_GT(coins, 0);
  EXPECT_EQ(data.CoinNum.Value(), 0) << "nothing is paid at the merge";
  Run(1.35f);
  EXPECT_EQ(data.CoinNum.Value(), 0) << "nor while the text is showing";
  Run(0.3f);
  EXPECT_EQ(data.CoinNum.Value(), coins) << "the text's coin icon pays its number";
  Run(1.5f);
  EXPECT_EQ(data.CoinNum.Value(), coins) << "once";
  EXPECT_TRUE(texts.empty()) << "the text is parked after 2.6 s";
}

// The new cube is thrown with d * u * 0.8 + (0, 6.5, 0) towards its target, so right after the
// merge its velocity across the lane is 0.8 times the way to the target.
TEST_F(MergeTest, NewCubeIsThrownTowardsTheNearestCubeOfItsNumberElseAnyOtherCube) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, glm::vec3>> others;
    std::vector<int> targets;  // indices into others the throw may aim at; empty: straight up
    uint64_t seed;
  };
  const Case cases[] = {
      {"the nearer of two sixes", {{6, {-1.5f, 0.6f, 10.5f}}, {6, {1.5f, 0.6f, 7.5f}}}, {1}, 1},
      {"a six beats a nearer cube of another number", {{4, {1.0f, 0.6f, 7.0f}}, {6, {-1.5f, 0.6f, 10.5f}}}, {1}, 1},
      // No six: a random cube other than the waiting one, once at least three cubes are in play.
      {"any other cube", {{1, {-1.5f, 0.6f, 10.5f}}, {3, {1.5f, 0.6f, 9.0f}}}, {0, 1}, 1},
      {"any other cube, another draw", {{1, {-1.5f, 0.6f, 10.5f}}, {3, {1.5f, 0.6f, 9.0f}}}, {0, 1}, 2},
      {"any other cube, a third draw", {{1, {-1.5f, 0.6f, 10.5f}}, {3, {1.5f, 0.6f, 9.0f}}}, {0, 1}, 3},
      {"two cubes in play: straight up", {{1, {-1.5f, 0.6f, 10.5f}}}, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOnEmptyLane();
    if (HasFatalFailure()) return;
    std::vector<DiceItem*> others;
    for (const auto& [number, at] : c.others) others.push_back(Place(number, at));
    Run(0.3f);
    scene->GetRandom().Seed(c.seed);
    auto [a, b] = PlacePair(5, 5, kMergeSpot);
    DiceItem* thrown = Collide(a, b);
    ASSERT_NE(thrown, nullptr);
    const glm::vec3 v = thrown->rig->GetVelocity();
    const glm::vec2 across(v.x, v.z);
    if (c.targets.empty()) {
      EXPECT_LT(glm::length(across), 0.05f);
      EXPECT_NEAR(v.y, 6.5f, 0.1f);
    } else {
      EXPECT_GT(v.z, 0.0f) << "never back at the waiting cube";
      // Aimed from where the cube that handled the contact lay (one of the pair).
      bool aimed = false;
      for (int i : c.targets)
        for (DiceItem* merged : {a, b}) {
          const glm::vec3 to =
              others[static_cast<size_t>(i)]->GetTransform().GetPosition() - merged->GetTransform().GetPosition();
          aimed = aimed || glm::distance(across, glm::vec2(to.x, to.z) * 0.8f) < 0.05f;
        }
      EXPECT_TRUE(aimed) << "velocity across the lane " << across.x << ", " << across.y;
    }
    NewPlayer();
  }
}

TEST_F(MergeTest, PooledCubesComeBackAndMergeAgain) {
  StartOnEmptyLane();
  if (HasFatalFailure()) return;
  struct Case {
    const char* name;
    bool parkedWhilePaused;  // a restart returns every cube while the game-over window pauses play
  };
  for (const Case c : {Case{"parked by a merge", false}, Case{"parked by a restart while paused", true}}) {
    SCOPED_TRACE(c.name);
    auto [a, b] = PlacePair(4, 4, kMergeSpot);
    DiceItem* thrown = nullptr;
    if (c.parkedWhilePaused) {
      Run(0.2f);
      gameMain->ChangeState(GameState::Pause);
      ClearLane();
      Run(0.3f);
      gameMain->RecoverState();
    } else {
      thrown = Collide(a, b);
      ASSERT_NE(thrown, nullptr);
    }
    Run(0.6f);
    // With nothing else on the lane the new cube is thrown straight up and lands back on the
    // spot; it goes, so the spot is free for the returned pair.
    if (thrown) thrown->Dispose();
    auto [a2, b2] = PlacePair(4, 4, kMergeSpot);
    EXPECT_EQ((std::set<DiceItem*>{a2, b2}), (std::set<DiceItem*>{a, b})) << "the pool hands the same cubes out";
    // Neither has been launched or thrown since it came back.
    DiceItem* merged = Collide(a2, b2);
    ASSERT_NE(merged, nullptr) << "the two returned cubes merged";
    EXPECT_EQ(merged->Number, 5);
    Run(0.5f);
  }
}

TEST_F(MergeTest, ALaunchedCubeAtRestInTheGameOverZoneEndsTheGame) {
  struct Case {
    const char* name;
    bool launched;
    float z;  // where it is put down; the game-over zone is the lane nearer than z = 0.2
    int windows;
    bool endsGame;
  };
  const Case cases[] = {
      {"launched, comes to rest in the zone", true, -1.2f, 2, true},
      {"launched, comes to rest beyond the zone", true, 2.0f, 2, false},
      {"never launched, resting in the zone", false, -1.2f, 2, false},
      {"launched, at rest in the zone under another window", true, -1.2f, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOnEmptyLane();
    if (HasFatalFailure()) return;
    DiceItem* cube = Place(7, {1.4f, 0.7f, c.z});
    Run(0.2f);
    if (c.launched) {
      cube->Power = {0.0f, 0.0f, 1.5f};  // a gentle push: it slides a little and stops
      cube->AddForce();
    }
    openWindows = c.windows;
    // While it still moves the game goes on.
    while (!cube->rig->IsResting() && scene->GetTime().time < 20.0) {
      EXPECT_EQ(gameOverPanels, 0) << "moving at " << glm::length(cube->rig->GetVelocity());
      Frame();
    }
    Run(0.5f);
    EXPECT_EQ(gameOverPanels > 0, c.endsGame);
    if (c.windows != 2) {
      openWindows = 2;  // the window closes with the cube still at rest there
      Run(0.1f);
      EXPECT_GT(gameOverPanels, 0);
    }
    NewPlayer();
  }
}

// A merge into the waiting cube's number throws the new cube at the waiting cube when it is the
// only one of that number; if they merge, the launch spot gets a new cube.
TEST_F(MergeTest, AWaitingCubeMergedAwayIsReplaced) {
  StartOnEmptyLane();
  if (HasFatalFailure()) return;
  const int n = waiting->Number;
  ASSERT_GE(n, 2) << "an ordinary waiting cube";
  DiceItem* thrown = Merge(n - 1, n - 1, {0.0f, 0.6f, -0.6f});
  ASSERT_NE(thrown, nullptr);
  ASSERT_TRUE(RunUntil([&] { return !InPlay(waiting); }, 3.0f)) << "the thrown cube merged with the waiting one";
  ASSERT_TRUE(RunUntil([&] { return center->CurLauncherDice && InPlay(center->CurLauncherDice.Get()); }, 1.0f))
      << "a cube in play waits";
  DiceItem* next = center->CurLauncherDice.Get();
  EXPECT_TRUE(InPlay(next));
  EXPECT_NEAR(next->GetTransform().GetPosition().z, PlayField::Layout::kLaunchZ, 0.05f);
  Tap(kOnLane);
  EXPECT_TRUE(next->addForced) << "and the next release launches it";
}

}  // namespace
