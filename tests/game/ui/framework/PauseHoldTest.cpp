// Windows that pause play nest: play stays paused while any holder remains (windows that paused
// it, the board's own pauses, a pause made outside a window), each holder counts once, only a
// holder's own release counts, and a window's hold ends when it closes.
#include <gtest/gtest.h>

#include "engine/ui/LayoutRegistry.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/core/GameMain.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/framework/UISimpleMsg.h"
#include "UiTestScene.h"

namespace {
class PausingPanel : public UIBase {};

class PauseHoldTest : public UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    engine::ui::LayoutRegistry::RegisterComponent<PausingPanel>("PausingPanel");
    AddLayout("Test/Pausing", "<Layout><Object name=\"W\" anchors=\"stretch\"><PausingPanel/></Object></Layout>");
    MakeManager();
    game = scene.CreateObject("GameMain")->AddComponent<GameMain>();  // no services: only the game state
    EventManager::RegisterEvent(EventKey::ChangeState, this, &PauseHoldTest::OnChangeState);
  }
  void TearDown() override {
    EventManager::UnregisterEvent(EventKey::ChangeState, this, &PauseHoldTest::OnChangeState);
    UiTestScene::TearDown();
  }
  void OnChangeState(EventMessageArgs&) { posted.push_back(game->State); }

  PausingPanel* Open() { return mgr->CreateUIByPath<PausingPanel>("Test/Pausing", false); }
  bool Paused() const { return game->State == GameState::Pause; }

  GameMain* game = nullptr;
  std::vector<GameState> posted;
};

TEST_F(PauseHoldTest, PlayResumesOnlyWhenTheLastWindowThatPausedItCloses) {
  PausingPanel* lower = Open();
  PausingPanel* upper = Open();
  lower->HoldPause();
  upper->HoldPause();
  upper->HoldPause();  // asking again holds once
  EXPECT_EQ(game->PauseCount(), 2);
  upper->ReleasePause();
  upper->Close();
  EXPECT_TRUE(Paused()) << "the lower window still holds the pause";
  EXPECT_EQ(game->PauseCount(), 1);
  lower->ReleasePause();
  lower->Close();
  EXPECT_FALSE(Paused());
  EXPECT_EQ(game->PauseCount(), 0);
  EXPECT_EQ(posted, (std::vector<GameState>{GameState::Pause, GameState::Pause, GameState::Pause, GameState::Normal}))
      << "every hold announces the pause, only the last release the resume";
}

TEST_F(PauseHoldTest, AHolderThatDidNotPauseCannotResume) {
  PausingPanel* pausing = Open();
  PausingPanel* other = Open();
  pausing->HoldPause();
  other->ReleasePause();
  other->Close();
  EXPECT_TRUE(Paused()) << "a window that did not pause";
  game->RecoverState();
  EXPECT_TRUE(Paused()) << "a resume from outside any window";
  char board = 0;
  game->ReleasePause(&board);
  EXPECT_TRUE(Paused()) << "a key that holds nothing";
  EXPECT_EQ(game->PauseCount(), 1);
  EXPECT_EQ(posted.size(), 1u) << "no resume was announced";
}

TEST_F(PauseHoldTest, AWindowsHoldEndsWhenItClosesOrIsDestroyed) {
  PausingPanel* closed = Open();
  closed->HoldPause();
  closed->Close();  // never resumes on its own
  EXPECT_FALSE(Paused());
  PausingPanel* destroyed = Open();
  destroyed->HoldPause();
  scene.Destroy(&destroyed->GetObject());
  Frames(1);
  EXPECT_FALSE(Paused());
  EXPECT_EQ(game->PauseCount(), 0);
  PausingPanel* late = Open();
  late->Close();
  late->HoldPause();  // an animation that ends after the close
  EXPECT_FALSE(Paused()) << "a closed window cannot hold the pause";
}

TEST_F(PauseHoldTest, APauseMadeJustBeforeAWindowOpensBecomesThatWindowsHold) {
  game->ChangeState(GameState::Pause);  // a tap that opens a window
  game->ChangeState(GameState::Pause);
  EXPECT_EQ(game->PauseCount(), 1) << "one holder outside any window";
  mgr->ShowSimpleMsg("toast");  // a toast that happens to come up takes nothing over
  PausingPanel* box = Open();
  EXPECT_TRUE(box->HoldsPause());
  box->HoldPause();  // and pauses itself as well: still one holder
  EXPECT_EQ(game->PauseCount(), 1);
  game->RecoverState();
  EXPECT_TRUE(Paused()) << "the pause is the window's now";
  box->Close();
  EXPECT_FALSE(Paused());
  // Holders that are not windows count as well.
  char restore = 0, dropIn = 0;
  game->HoldPause(&restore);
  game->HoldPause(&dropIn);
  PausingPanel* window = Open();
  window->HoldPause();
  EXPECT_EQ(game->PauseCount(), 3);
  EXPECT_FALSE(window->HoldsPause() && game->PauseCount() == 1) << "board holds are not taken over";
  window->Close();
  game->ReleasePause(&restore);
  EXPECT_TRUE(Paused());
  game->ReleasePause(&dropIn);
  EXPECT_FALSE(Paused());
}
}  // namespace
