// Skin fragments on the three slots by the launcher: the first run's fragments, the 300 s
// fragment clock, the pickup by a cube, and the saved fragment list.
#include <algorithm>

#include "PlayFieldFixture.h"
#include "engine/scene/Layers.h"
#include "game/play/SkinFragment.h"
#include "game/data/SkinFragmentDatas.h"

namespace {

class SkinFragmentTest : public PlayFieldFixture {
 protected:
  std::vector<SkinFragment*> Fragments() {
    std::vector<SkinFragment*> out;
    for (const auto& ref : center->SkinFragItems)
      if (SkinFragment* f = ref.Get()) out.push_back(f);
    return out;
  }
  // Fragments lying on slot i (children of its transform).
  int OnSlot(size_t i) {
    int n = 0;
    for (SkinFragment* f : Fragments()) n += f->GetObject().GetParent() == launcher->skinFragPos[i] ? 1 : 0;
    return n;
  }
  SkinFragmentDatas Saved() {
    auto saved = MyUserData::Instance().GetSkinFragmetDatas();
    return saved ? *saved : SkinFragmentDatas{};
  }
  // The fragment clock counts running play; long frames keep 300 s of play quick.
  void RunMinutes(float minutes) { Run(minutes * 60.0f, 0.1f); }
};

TEST_F(SkinFragmentTest, FirstRunPutsAFirstTimeFragmentOnEverySlot) {
  for (bool restricted : {false, true}) {
    SCOPED_TRACE(restricted ? "restricted mode" : "full mode");
    NewPlayer();
    center->IsChina = restricted;
    EventManager::PostEvent(EventKey::GameStart);
    const std::vector<SkinFragment*> fragments = Fragments();
    if (restricted) {
      EXPECT_TRUE(fragments.empty());
      EXPECT_FALSE(MyUserData::Instance().GetSkinFragmetDatas().has_value()) << "nothing saved";
      continue;
    }
    ASSERT_EQ(fragments.size(), 3u);
    const SkinFragmentDatas saved = Saved();
    ASSERT_EQ(saved.Datas.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(fragments[i]->index, static_cast<int>(i));
      EXPECT_TRUE(fragments[i]->isFirst);
      EXPECT_EQ(OnSlot(i), 1);
      EXPECT_EQ(saved.Datas[i].Index, static_cast<int>(i));
      EXPECT_EQ(saved.Datas[i].isFirst, 1);
    }
  }
}

// A placed fragment marks its slot, so the clock never stacks a second one there; the pickup
// frees the slot again.
TEST_F(SkinFragmentTest, TheClockRefillsAPickedUpSlotAndNeverStacks) {
  StartFreshRun();
  if (HasFatalFailure()) return;
  RunMinutes(5.1f);
  EXPECT_EQ(Fragments().size(), 3u) << "every slot taken: nothing added";
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(OnSlot(i), 1);

  // The waiting cube, launched straight, runs through the middle fragment.
  DiceItem* cube = center->CurLauncherDice.Get();
  ASSERT_TRUE(cube);
  ASSERT_NEAR(cube->GetTransform().GetPosition().x, launcher->skinFragPos[1]->GetTransform().GetPosition().x, 0.05f);
  Tap(kOnLane);
  ASSERT_TRUE(RunUntil([&] { return !amazonPanels.empty(); }, 1.0f)) << "picked up";
  EXPECT_EQ(amazonPanels, std::vector<bool>{true}) << "a first-run fragment opens the first-time gift-card window";
  EXPECT_GT(cube->rig->GetVelocity().z, 5.0f) << "the cube goes on down the lane";
  EXPECT_EQ(cube->GetObject().GetLayer(), engine::Layers::NameToLayer("Default"));
  // The clock had run out with every slot taken, so the freed slot fills as soon as the cube
  // has passed (not under it, where the cube would pick the new one up at once).
  EXPECT_EQ(Fragments().size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return Fragments().size() == 3u; }, 0.5f));
  EXPECT_EQ(OnSlot(1), 1);
  EXPECT_FALSE(Fragments().back()->isFirst);
  EXPECT_EQ(Saved().Datas.size(), 3u);
  EXPECT_EQ(Saved().Datas.back().isFirst, 0);

  RunMinutes(10.1f);
  EXPECT_EQ(Fragments().size(), 3u) << "two more clock periods: still one fragment a slot";
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(OnSlot(i), 1);
  EXPECT_EQ(amazonPanels.size(), 1u);
}

TEST_F(SkinFragmentTest, WithoutAdsLeftTheClockStartsOver) {
  StartFreshRun();
  if (HasFatalFailure()) return;
  RunMinutes(5.1f);
  Tap(kOnLane);
  center->SetADNumber(0);
  ASSERT_TRUE(RunUntil([&] { return !amazonPanels.empty(); }, 1.0f));
  {
    const SkinFragmentDatas saved = Saved();
    ASSERT_EQ(saved.Datas.size(), 2u) << "the pickup saves the list without it";
    EXPECT_EQ(saved.Datas[0].Index, 0);
    EXPECT_EQ(saved.Datas[1].Index, 2);
  }
  Run(1.0f);
  EXPECT_EQ(Fragments().size(), 2u) << "no fragment while no ad is left today";
  center->SetADNumber(3);
  RunMinutes(4.9f);
  EXPECT_EQ(Fragments().size(), 2u) << "the clock started over";
  RunMinutes(0.2f);
  EXPECT_EQ(Fragments().size(), 3u);
  EXPECT_EQ(OnSlot(1), 1);
}

TEST_F(SkinFragmentTest, SavedFragmentsComeBackOnTheirSlotsOrWhereTheyLay) {
  SkinFragmentDatas list;
  list.Add({0.0f, 0.3f, 4.0f}, true, 1);    // on slot 1
  list.Add({1.0f, 0.3f, 1.0f}, false, -1);  // thrown out by a merge
  MyUserData::Instance().SaveSkinFragmetDatas(list);
  StartFreshRun();
  if (HasFatalFailure()) return;

  std::vector<SkinFragment*> fragments = Fragments();
  ASSERT_EQ(fragments.size(), 2u);
  EXPECT_EQ(fragments[0]->index, 1);
  EXPECT_TRUE(fragments[0]->isFirst);
  EXPECT_EQ(OnSlot(1), 1);
  EXPECT_EQ(fragments[1]->index, -1);
  EXPECT_EQ(fragments[1]->GetObject().GetParent(), nullptr) << "no slot";
  EXPECT_NEAR(glm::distance(fragments[1]->GetTransform().GetPosition(), glm::vec3(1.0f, 0.3f, 1.0f)), 0.0f, 0.1f);
  EXPECT_EQ(MyUserData::Instance().GetSkinFragmetDatas()->ToJson(), list.ToJson()) << "saved again as it was";

  // The thrown-out fragment holds no slot: a cube dropped on it picks it up and no slot frees.
  Place(3, fragments[1]->GetTransform().GetPosition() + glm::vec3(0.0f, 1.5f, 0.0f));
  ASSERT_TRUE(RunUntil([&] { return !amazonPanels.empty(); }, 2.0f));
  EXPECT_EQ(amazonPanels, std::vector<bool>{false});
  EXPECT_EQ(Fragments().size(), 1u);

  // The clock fills the free slots one per period, lowest first, and leaves slot 1 alone.
  RunMinutes(5.1f);
  EXPECT_EQ(OnSlot(0), 1);
  EXPECT_EQ(OnSlot(1), 1);
  EXPECT_EQ(OnSlot(2), 0);
  RunMinutes(5.0f);
  EXPECT_EQ(OnSlot(0), 1);
  EXPECT_EQ(OnSlot(1), 1);
  EXPECT_EQ(OnSlot(2), 1);
}

}  // namespace
