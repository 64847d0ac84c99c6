// The multiplier reel of the reward windows: a roll moves every slot left one step at a time,
// two full turns plus the distance to the centre, and stops with the asked slot's multiplier in
// the centre.
#include <set>

#include "game/ui/panels/rewards/UICoinChancePanel.h"
#include "game/ui/panels/rewards/UIRollItem.h"
#include "game/ui/panels/rewards/UIRollList.h"
#include "tests/game/ui/panels/rewards/RewardFixture.h"

namespace {

class RollListTest : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    center->SetADNumber(5);
    panel = UICoinChancePanel::OpenPanel(8);  // the reel as the windows lay it out
    ASSERT_NE(panel, nullptr);
    Frames(1);
    reel = panel->rollMachine.Get();
    ASSERT_NE(reel, nullptr);
    ASSERT_EQ(reel->items.size(), 6u);
    SetSoundEffect(1);
    Sounds();
  }

  static std::string Label(UIRollItem* item) {
    engine::SceneObject* label = item ? item->GetObject().Find("Rate") : nullptr;
    return label ? TextOf(label->GetComponent<engine::ui::Text>()) : "<none>";
  }

  // The reel's clicks: on every step each slot clicks, except the one slot that leaves on the
  // left and re-enters on the right, so a roll of n steps makes 5 n clicks.
  int Clicks() {
    int clicks = 0;
    for (const std::string& key : Sounds())
      if (key == UIRollItem::kSpinSound || key == UIRollItem::kStopSound) ++clicks;
    return clicks;
  }

  UICoinChancePanel* panel = nullptr;
  UIRollList* reel = nullptr;
};

TEST_F(RollListTest, EachSlotRollsToTheCentreAfterTwoTurns) {
  for (int slot = 0; slot < 6; ++slot) {
    SCOPED_TRACE(slot);
    const std::string wanted = RateLabel(panel->rateList[slot]);
    EXPECT_EQ(Label(reel->ItemAt(slot)), wanted);  // the layout lists the rates in order
    int done = 0;
    reel->StartRool(slot, [&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 5.0f));
    EXPECT_EQ(Label(reel->ItemAt(reel->centerIndex)), wanted);
    Run(1.0f);  // the last step's overshoot settles
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Clicks(), 5 * (slot + 10));
    std::set<int> slots;
    for (auto& ref : reel->items) {
      UIRollItem* item = ref.Get();
      ASSERT_NE(item, nullptr);
      slots.insert(item->index);
      EXPECT_NEAR(item->rect->GetAnchoredPosition().x, reel->Vector3s[item->index].x, 0.01f);
    }
    EXPECT_EQ(slots.size(), 6u);
    // The next roll counts from where this one stopped: put the reel back in layout order.
    reel->SetData();
    for (auto& ref : reel->items) ref->rect->SetAnchoredPosition(reel->Vector3s[ref->index]);
  }
}

TEST_F(RollListTest, ASlotOutsideTheReelIsTakenAsTheFirst) {
  for (int slot : {-1, 6}) {
    SCOPED_TRACE(slot);
    int done = 0;
    reel->StartRool(slot, [&] { ++done; });
    ASSERT_TRUE(RunUntil([&] { return done > 0; }, 5.0f));
    EXPECT_EQ(Label(reel->ItemAt(reel->centerIndex)), RateLabel(panel->rateList[0]));
    Run(1.0f);
    EXPECT_EQ(Clicks(), 5 * 10);
    reel->SetData();
    for (auto& ref : reel->items) ref->rect->SetAnchoredPosition(reel->Vector3s[ref->index]);
  }
}

}  // namespace
