// The one-time free gems of the first steps: the tutorial hand's tap books the 3000 gems at once,
// the get button flies them to the counter; either way once, and the exchange tutorial follows.
#include <algorithm>

#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/rewards/UIFreeGetDiaPanel.h"
#include "tests/game/ui/panels/rewards/RewardFixture.h"

namespace {

class FreeGemsTest : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    main = OpenMainScreen();
    RewardHooks::MainGuideReddemGameCoin = [this] { ++exchangeSteps; };
    exchangeSteps = 0;
    Events();
  }

  UIFreeGetDiaPanel* Open() {
    UIFreeGetDiaPanel* panel = UIFreeGetDiaPanel::OpenPanel();
    EXPECT_NE(panel, nullptr);
    Frames(1);
    return panel;
  }

  // The tutorial events, each once, among what was sent.
  void ExpectTutorialEvents() {
    const std::vector<std::string> events = Events();
    for (const char* name : {"teach_stepcount_2", "play_FreeGem3000"})
      EXPECT_EQ(std::count(events.begin(), events.end(), name), 1) << name;
  }

  UIMainPanel* main = nullptr;
  int exchangeSteps = 0;
};

TEST_F(FreeGemsTest, TheHandOverTheButtonBooksTheGemsAtOnce) {
  const int before = Data().DiaNum.Value();
  UIFreeGetDiaPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(TextOf(panel->Number.Get()), "+3000");
  EXPECT_EQ(gameMain->State, GameState::Pause);
  Run(0.2f);
  EXPECT_TRUE(guides.empty());  // the hand comes when the window has popped in
  Run(0.15f);
  ASSERT_EQ(guides.size(), 1u);
  EXPECT_EQ(guides[0].HandImgPos.Get(), &panel->GetBtn->GetObject());
  ASSERT_TRUE(guides[0].maskBtnAction);
  guides[0].maskBtnAction();
  EXPECT_FALSE(AnyInFlight());
  EXPECT_EQ(Data().DiaNum.Value(), before + UIFreeGetDiaPanel::kGems);
  EXPECT_EQ(Data().GuideData.Guide_GerFreeDia.Value(), 1);
  EXPECT_EQ(exchangeSteps, 1);
  panel->GetBtn->Click();  // a second way in pays nothing more
  EXPECT_FALSE(AnyInFlight());
  EXPECT_EQ(Data().DiaNum.Value(), before + UIFreeGetDiaPanel::kGems);
  EXPECT_EQ(exchangeSteps, 1);
  ExpectTutorialEvents();
  Run(0.35f);
  EXPECT_FALSE(IsOpen(UIResourcePath::UIFreeGetDiaPanel));
  EXPECT_EQ(gameMain->State, GameState::Normal);
}

TEST_F(FreeGemsTest, TheGetButtonFliesTheGemsAndBooksThemWhenTheyLand) {
  const int before = Data().DiaNum.Value();
  UIFreeGetDiaPanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  panel->GetBtn->Click();
  EXPECT_EQ(Data().GuideData.Guide_GerFreeDia.Value(), 1);
  ASSERT_EQ(BurstsInFlight(FlyEffectType::DiaFly), 1);
  EXPECT_TRUE(LandIcons([&] { return Data().DiaNum.Value() == before; }));
  EXPECT_EQ(Data().DiaNum.Value(), before + UIFreeGetDiaPanel::kGems);
  Run(UIMainPanel::kCountUpTime + 0.1f);
  EXPECT_EQ(TextOf(main->DiaNum.Get()), UIMainPanel::CoinText(before + UIFreeGetDiaPanel::kGems));
  EXPECT_FALSE(IsOpen(UIResourcePath::UIFreeGetDiaPanel));
  EXPECT_EQ(exchangeSteps, 1);
  ExpectTutorialEvents();
  EXPECT_EQ(gameMain->State, GameState::Normal);
  EXPECT_TRUE(guides.empty());  // taken before the hand came: no hand over a closing window
}

TEST_F(FreeGemsTest, InRestrictedModeNoHandIsShown) {
  center->IsChina = true;
  ASSERT_NE(Open(), nullptr);
  Run(1.0f);
  EXPECT_TRUE(guides.empty());
}

}  // namespace
