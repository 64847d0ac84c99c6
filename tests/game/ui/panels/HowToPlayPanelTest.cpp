// The three "how to" tutorial windows: the board pops in, the currency and skin windows hold play
// once it is up (the cash-out one leaves play alone), the skin window fades with its board, and
// the close button shrinks the board, resumes play once and closes.
#include <functional>
#include <string>

#include "engine/ui/CanvasGroup.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/gameover/UIDollarGamePlay.h"
#include "game/ui/panels/gameover/UIGamePlayPanel.h"
#include "game/ui/panels/gameover/UISkinGamePlayPanel.h"
#include "tests/game/ui/panels/GameOverFixture.h"

namespace {

struct HowTo {
  const char* key;
  std::function<UIHowToPlayPanel*()> open;
  bool holdsPlay;
  bool fades;
};

const HowTo kWindows[] = {
    {UIResourcePath::UIGamePlayPanel, [] { return UIGamePlayPanel::OpenPanel(); }, true, false},
    {UIResourcePath::UISkinGamePlayPanel, [] { return UISkinGamePlayPanel::OpenPanel(); }, true, true},
    {UIResourcePath::UIDollarGamePlay, [] { return UIDollarGamePlay::OpenPanel(); }, false, false},
};

using HowToPlayPanelTest = GameOverFixture;

float Alpha(UIHowToPlayPanel& w) {
  auto* skin = dynamic_cast<UISkinGamePlayPanel*>(&w);
  return skin && skin->canvasGroup ? skin->canvasGroup->GetAlpha() : 1.0f;
}

TEST_F(HowToPlayPanelTest, PopsInHoldsPlayAsItSaysAndResumesOnceOnClose) {
  for (const HowTo& h : kWindows) {
    SCOPED_TRACE(h.key);
    ASSERT_EQ(gameMain->State, GameState::Normal);
    UIHowToPlayPanel* w = h.open();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Board && w->closeBtn);
    Frames(1);
    EXPECT_LT(w->Board->GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_EQ(gameMain->State, GameState::Normal) << "play runs until the board is up";
    if (h.fades) {
      EXPECT_LT(Alpha(*w), 1.0f);
    }
    Run(0.35f);
    EXPECT_FLOAT_EQ(w->Board->GetTransform().GetLocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(Alpha(*w), 1.0f);
    EXPECT_EQ(gameMain->State, h.holdsPlay ? GameState::Pause : GameState::Normal);

    w->closeBtn->Click();
    w->closeBtn->Click();  // the second press during the shrink does nothing more
    Run(0.15f);
    EXPECT_NE(mgr->GetUIByPath(h.key), nullptr) << "still shrinking";
    if (h.fades) {
      EXPECT_LT(Alpha(*w), 1.0f);
    }
    Run(0.2f);
    EXPECT_EQ(mgr->GetUIByPath(h.key), nullptr);
    EXPECT_EQ(gameMain->State, GameState::Normal);
  }
}

TEST_F(HowToPlayPanelTest, TheCashOutTutorialLeavesAPauseOfSomeoneElseAlone) {
  char board = 0;  // the board being restored holds the pause
  gameMain->HoldPause(&board);
  UIHowToPlayPanel* w = UIDollarGamePlay::OpenPanel();
  ASSERT_NE(w, nullptr);
  Run(0.35f);
  w->closeBtn->Click();
  Run(0.35f);
  EXPECT_EQ(mgr->GetUIByPath(UIResourcePath::UIDollarGamePlay), nullptr);
  EXPECT_EQ(gameMain->State, GameState::Pause);
}

TEST_F(HowToPlayPanelTest, ClosingDuringThePopInNeverPausesAfterTheResume) {
  UIHowToPlayPanel* w = UIGamePlayPanel::OpenPanel();
  ASSERT_NE(w, nullptr);
  Run(0.1f);
  w->closeBtn->Click();
  Run(0.6f);
  EXPECT_EQ(mgr->GetUIByPath(UIResourcePath::UIGamePlayPanel), nullptr);
  EXPECT_EQ(gameMain->State, GameState::Normal);
}

}  // namespace
