// Windows that pause play, opened over each other: play stays paused until the last of them has
// closed, a window that did not pause cannot resume play, a pause made just before a window
// opens ends with that window, and a window that closes without resuming still lets go.
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/card/UICardPanel.h"
#include "game/ui/panels/gameover/UIDollarGamePlay.h"
#include "game/ui/panels/rewards/UICoinChancePanel.h"
#include "game/ui/panels/rewards/UIDollarsChancePanel.h"
#include "tests/game/ui/panels/rewards/RewardFixture.h"

namespace {

class NestedPauseTest : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    OpenMainScreen();
  }
  bool Paused() const { return gameMain->State == GameState::Pause; }
};

TEST_F(NestedPauseTest, ClosingTheUpperOfTwoPausingWindowsKeepsPlayPaused) {
  UICardPanel* card = UICardPanel::OpenPanel();
  ASSERT_NE(card, nullptr);
  Frames(1);
  UICoinChancePanel* coins = UICoinChancePanel::OpenPanel(8);
  ASSERT_NE(coins, nullptr);
  Frames(1);
  EXPECT_TRUE(Paused());
  coins->Hide();
  Run(1.0f);
  EXPECT_FALSE(IsOpen(UIResourcePath::UICoinChancePanel));
  EXPECT_TRUE(Paused()) << "the card pick under it still holds play";
  card->Hide();
  Run(1.0f);
  EXPECT_FALSE(IsOpen(UIResourcePath::UICardPanel));
  EXPECT_FALSE(Paused());
}

TEST_F(NestedPauseTest, APauseMadeJustBeforeAWindowOpensEndsWithThatWindow) {
  // A tap pauses play and opens a window that does not pause by itself.
  gameMain->ChangeState(GameState::Pause);
  UIDollarGamePlay* rules = UIDollarGamePlay::OpenPanel();
  ASSERT_NE(rules, nullptr);
  Run(0.5f);
  rules->OnCloseBtn();
  Run(1.0f);
  EXPECT_FALSE(IsOpen(UIResourcePath::UIDollarGamePlay));
  EXPECT_FALSE(Paused()) << "the tap's pause went with the window it opened";
}

TEST_F(NestedPauseTest, AWindowThatDidNotPauseCannotResumeAndAClosedWindowLetsGo) {
  UIDollarsChancePanel* dollars = UIDollarsChancePanel::OpenPanel(11);
  ASSERT_NE(dollars, nullptr);
  Frames(1);
  UIDollarGamePlay* rules = UIDollarGamePlay::OpenPanel();  // does not pause play
  Run(0.5f);
  rules->OnCloseBtn();
  Run(1.0f);
  EXPECT_TRUE(Paused()) << "the dollar window still holds play";
  // Closed by the manager, without its own resume.
  mgr->Close(dollars->GUID, true);
  Frames(1);
  EXPECT_FALSE(Paused());
}

}  // namespace
