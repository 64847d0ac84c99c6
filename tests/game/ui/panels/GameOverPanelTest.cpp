// The game-over window: what it offers with and without rewarded ads left, the close button's
// delay, the three ways out (revive, restart, close) and what each leaves behind.
#include <algorithm>

#include "engine/ui/Image.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/framework/WindowRegistry.h"
#include "game/ui/panels/gameover/UIGameOverPanel.h"
#include "game/ui/panels/strip/DiceSprites.h"
#include "tests/game/ui/panels/GameOverFixture.h"

namespace {

// An empty reference counts as hidden, so EXPECT_FALSE(Shown(...)) also holds for a button that is
// not there. Only the button's own active flag is asked.
bool Shown(const engine::WeakRef<ScaleButton>& b) { return b && b->GetObject().IsActiveSelf(); }

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

class GameOverPanelTest : public GameOverFixture {
 protected:
  void SetUp() override {
    GameOverFixture::SetUp();
    breaks.clear();
    WindowRegistry::Register("UIADBreakPanel", [this](const nlohmann::json& args) -> UIBase* {
      breaks.push_back(WindowRegistry::ArgString(args, 0));
      return nullptr;
    });
  }

  // The allowance has to be set before the window opens, since the choice between the revive and
  // the restart button follows from it. The null check here is an EXPECT because ASSERT cannot be
  // used in a function that returns a value; callers therefore assert the pointer again before
  // they use it.
  UIGameOverPanel* Open(int adsLeft) {
    center->SetADNumber(adsLeft);
    UIGameOverPanel* panel = UIGameOverPanel::OpenPanel();
    EXPECT_NE(panel, nullptr);
    Frames(1);  // the window's first frame wires its buttons
    return panel;
  }

  bool IsOpen() const { return mgr->GetUIByPath(UIResourcePath::UIGameOverPanel) != nullptr; }

  std::vector<std::string> breaks;
};

TEST_F(GameOverPanelTest, WithoutAdsOnlyRestartIsOfferedAndCloseNeverShows) {
  // An allowance below zero must act like an empty one. Each pass closes its window at the end, so
  // the next one opens from a closed state.
  for (int adsLeft : {0, -1}) {
    SCOPED_TRACE(adsLeft);
    UIGameOverPanel* panel = Open(adsLeft);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(panel->RestartBtn));
    EXPECT_FALSE(Shown(panel->ADBtn));
    // Five seconds is well past the three after which the close button shows when ads are left.
    Run(5.0f);
    EXPECT_FALSE(Shown(panel->closeBtn));
    const std::vector<std::string> events = Events();
    EXPECT_FALSE(Has(events, "ad_new_Revive_show"));
    EXPECT_TRUE(Has(events, "play_new_dead"));
    panel->RestartBtn->Click();
    Run(0.5f);
    EXPECT_FALSE(IsOpen());
  }
}

TEST_F(GameOverPanelTest, WithAdsReviveIsOfferedAndCloseShowsThreeSecondsAfterOpening) {
  UIGameOverPanel* panel = Open(5);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->ADBtn));
  EXPECT_FALSE(Shown(panel->RestartBtn));
  EXPECT_FALSE(Shown(panel->closeBtn));
  // Together with the frame run by Open this stays just under three seconds; the next 0.2 s
  // carries the clock past them.
  Run(2.9f);
  EXPECT_FALSE(Shown(panel->closeBtn));
  Run(0.2f);
  EXPECT_TRUE(Shown(panel->closeBtn));
  EXPECT_EQ(Events(), (std::vector<std::string>{"ad_new_Revive_show", "play_new_dead"}));
  // The interstitial "07" is prepared at opening, the revive ad of the button's placement at start.
  EXPECT_EQ(adLog, (std::vector<std::string>{"LoadInsertAD:07", "LoadAwardAD:03"}));
}

TEST_F(GameOverPanelTest, OpeningPausesAndStoresTheGameOverUntilTheCloseAnimationEnds) {
  UIGameOverPanel* panel = Open(0);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(gameMain->State, GameState::Pause);
  EXPECT_EQ(Data().IsDie.Value(), 1);
  // By now the pop-in has ended, so the board must rest at exactly full scale.
  Run(0.35f);
  EXPECT_FLOAT_EQ(panel->Board->GetTransform().GetLocalScale().x, 1.0f);
  panel->RestartBtn->Click();
  // The press only starts the close animation. At 0.2 s the window is still up and the game over
  // still stored; at 0.35 s both are gone and play runs again.
  Run(0.2f);
  EXPECT_EQ(Data().IsDie.Value(), 1);
  EXPECT_TRUE(IsOpen());
  Run(0.15f);
  EXPECT_EQ(Data().IsDie.Value(), 0);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(gameMain->State, GameState::Normal);
}

TEST_F(GameOverPanelTest, RestartClearsTheBoardOnceAndKeepsRecordAndBalances) {
  // Values other than zero, each different, so that a restart which reset or mixed up any of them
  // would be noticed.
  Data().CurPassNumber = 9;
  Data().CoinNum = 1234;
  Data().DiaNum = 56;
  Data().DollarsNum = 7.5f;
  UIGameOverPanel* panel = Open(0);
  ASSERT_NE(panel, nullptr);
  panel->RestartBtn->Click();
  panel->RestartBtn->Click();  // a second press during the close animation does nothing more
  Run(0.5f);
  EXPECT_EQ(clearAll, 1);
  EXPECT_EQ(clearNear, 0);
  // Restart leads to no ad break, unlike the close button, which clears the board too but asks for
  // break 07.
  EXPECT_TRUE(breaks.empty());
  EXPECT_EQ(Data().CurPassNumber.Value(), 9);
  EXPECT_EQ(Data().CoinNum.Value(), 1234);
  EXPECT_EQ(Data().DiaNum.Value(), 56);
  EXPECT_FLOAT_EQ(Data().DollarsNum.Value(), 7.5f);
}

TEST_F(GameOverPanelTest, CloseClearsTheBoardAndOpensTheAdBreak07) {
  UIGameOverPanel* panel = Open(2);
  ASSERT_NE(panel, nullptr);
  // The button is hidden for the first three seconds, so the press has to wait until it is shown.
  Run(3.1f);
  ASSERT_TRUE(Shown(panel->closeBtn));
  panel->closeBtn->Click();
  Run(0.5f);
  EXPECT_EQ(clearAll, 1);
  EXPECT_EQ(breaks, (std::vector<std::string>{"07"}));
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Data().IsDie.Value(), 0);
}

TEST_F(GameOverPanelTest, AWatchedAdRevivesByClearingTheNearCubes) {
  // The player group is part of the click event's name, here ad_old_Revive_click, so it is set
  // before the press. The success and complete events carry no group.
  oldPlayer = true;
  UIGameOverPanel* panel = Open(2);
  ASSERT_NE(panel, nullptr);
  // Drops the events of the opening, so the next call returns those of the press alone.
  Events();
  panel->ADBtn->Click();
  EXPECT_EQ(Events(), (std::vector<std::string>{"ad_old_Revive_click", "ad_Revive_success", "ad_Revive_complete"}));
  Run(0.5f);
  EXPECT_EQ(clearNear, 1);
  EXPECT_EQ(clearAll, 0);
  EXPECT_FALSE(IsOpen());
  EXPECT_EQ(Data().IsDie.Value(), 0);
  EXPECT_EQ(gameMain->State, GameState::Normal);
}

TEST_F(GameOverPanelTest, AnAdThatDoesNotPayLeavesTheWindowOpen) {
  StandInAwardADButton::adPays = false;
  UIGameOverPanel* panel = Open(2);
  ASSERT_NE(panel, nullptr);
  Events();
  panel->ADBtn->Click();
  Run(1.0f);
  EXPECT_EQ(Events(), (std::vector<std::string>{"ad_new_Revive_click"}));
  EXPECT_EQ(clearNear, 0);
  EXPECT_TRUE(IsOpen());
  EXPECT_EQ(Data().IsDie.Value(), 1);
  // 1.0 s and 2.5 s make 3.5 s since the opening, past the close button's delay, so the unpaid ad
  // has not stopped that timer.
  Run(2.5f);
  EXPECT_TRUE(Shown(panel->closeBtn));  // the way out still comes
}

// The window prepares the game-over interstitial; its success is the ad provider's to report
// (once per loaded interstitial), so the window's load request reports nothing itself.
TEST_F(GameOverPanelTest, ThePreparedInterstitialLeavesItsSuccessReportToTheProvider) {
  for (bool old : {false, true}) {
    oldPlayer = old;
    ASSERT_NE(Open(0), nullptr);
    ASSERT_TRUE(provider->lastInsert);
    EXPECT_EQ(provider->lastInsert->adInfo, "07");
    Events();
    // The callback may be empty or set. In both cases running it must add no event, for either
    // player group.
    if (provider->lastInsert->successCallback) provider->lastInsert->successCallback();
    EXPECT_TRUE(Events().empty());
  }
}

TEST_F(GameOverPanelTest, ThePictureIsTheCubeOfTheRecordFromZeroOn) {
  // Zero is the edge case: a record of 0 must still give a picture, 3b_0, just as 17 gives 3b_17.
  // The window is not closed between passes, so every opening has to pick up the new record.
  for (int record : {0, 1, 4, 17}) {
    SCOPED_TRACE(record);
    Data().CurPassNumber = record;
    UIGameOverPanel* panel = Open(0);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->diceImg);
    EXPECT_EQ(panel->diceImg->GetAtlas(), DiceSprites::kAtlas);
    EXPECT_EQ(panel->diceImg->GetSprite(), "3b_" + std::to_string(record));
    engine::Image picture;
    engine::SpriteBorder border;
    // A matching name is not enough: the sprite must also be one that can be drawn, at the
    // expected size.
    EXPECT_TRUE(DiceSprites::Generate(panel->diceImg->GetSprite(), picture, border));
    EXPECT_EQ(picture.width, DiceSprites::kSize);
  }
}

TEST_F(GameOverPanelTest, OpeningAgainReusesTheWindowAndStartsItOver) {
  UIGameOverPanel* first = Open(2);
  ASSERT_NE(first, nullptr);
  const int64_t guid = first->GUID;
  first->RestartBtn->Click();  // hidden, so nothing happens
  Run(2.0f);
  Events();
  // Undoes the pause and the stored game over of the first opening. Without this the checks below
  // would pass even if the second opening set neither.
  gameMain->RecoverState();
  Data().IsDie = 0;
  ASSERT_TRUE(PlayHooks::OpenGameOverPanel);
  PlayHooks::OpenGameOverPanel();
  UIGameOverPanel* again = dynamic_cast<UIGameOverPanel*>(mgr->GetUIByPath(UIResourcePath::UIGameOverPanel));
  ASSERT_EQ(again, first);
  EXPECT_EQ(again->GUID, guid);
  EXPECT_EQ(mgr->GetUIListByPath(UIResourcePath::UIGameOverPanel).size(), 1u);
  EXPECT_EQ(gameMain->State, GameState::Pause);
  EXPECT_EQ(Data().IsDie.Value(), 1);
  EXPECT_FALSE(Shown(again->closeBtn));
  EXPECT_EQ(Events(), (std::vector<std::string>{"ad_new_Revive_show", "play_new_dead"}));
  // Some 4.9 s have passed since the first opening but only 2.9 s since the second, so a timer
  // left running from the first would already have shown the button.
  Run(2.9f);
  EXPECT_FALSE(Shown(again->closeBtn));  // counted from the latest opening
  Run(0.2f);
  EXPECT_TRUE(Shown(again->closeBtn));
  // Also proves that the press on the hidden restart button at the start cleared nothing.
  EXPECT_EQ(clearAll, 0);
}

}  // namespace
