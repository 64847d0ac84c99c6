// The offer queue of the play controller: a new record's offer waits in the queue, opens its
// reward window 2 s later only while the screen is free (just the main screen and the flying-icon
// layer), and a closing window lets the next offer follow 2 s after it.
#include <tuple>
#include <vector>

#include "game/data/PlayerData.h"
#include "game/play/ChanceData.h"
#include "game/play/PlayHooks.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/gameover/UIGameOverPanel.h"
#include "game/ui/panels/rewards/UIAmazonChancePanel.h"
#include "game/ui/panels/rewards/UICoinChancePanel.h"
#include "game/ui/panels/rewards/UIDollarsChancePanel.h"
#include "tests/game/ui/panels/rewards/RewardFixture.h"

namespace {

class OfferQueueTest : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    center->SetADNumber(5);
    OpenMainScreen();
  }

  // The no-thanks button of the open coin or dollar window (shown at once with ads left).
  void Refuse(const char* key) {
    auto* panel = dynamic_cast<UIChancePanelBase*>(mgr->GetUIByPath(key));
    ASSERT_NE(panel, nullptr) << key;
    ASSERT_TRUE(Shown(panel->CloseBtn)) << key;
    panel->CloseBtn->Click();
  }
};

TEST_F(OfferQueueTest, AnOfferOpensItsWindowTwoSecondsLaterAndPausesPlay) {
  center->CheckChance(ChanceData(4, 11, true));
  EXPECT_EQ(center->ChanceDatas.size(), 1u);
  Run(1.9f);
  EXPECT_FALSE(IsOpen(UIResourcePath::UIDollarsChancePanel));
  EXPECT_EQ(gameMain->State, GameState::Normal);
  Run(0.2f);
  auto* panel = dynamic_cast<UIDollarsChancePanel*>(mgr->GetUIByPath(UIResourcePath::UIDollarsChancePanel));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetNumber, 11);
  EXPECT_TRUE(center->ChanceDatas.empty());
  EXPECT_EQ(gameMain->State, GameState::Pause);
  EXPECT_EQ(mgr->PanelCount(), 3);
}

// New records offer 0 (coins), 4 (dollars) and 5 (gift card); the old-cube bonuses 0 (coins),
// 1 ("cash": the dollar window) and 2 (the gift card, as for a big cube).
TEST_F(OfferQueueTest, EachTypeOpensItsWindowAndOtherTypesAreDropped) {
  struct Case {
    int type;
    const char* key;  // nullptr: no window
  } cases[] = {{0, UIResourcePath::UICoinChancePanel},
               {4, UIResourcePath::UIDollarsChancePanel},
               {5, UIResourcePath::UIAmazonChancePanel},
               {1, UIResourcePath::UIDollarsChancePanel},
               {2, UIResourcePath::UIAmazonChancePanel},
               {3, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    center->CheckChance(ChanceData(c.type, 12, false));
    Run(2.1f);
    EXPECT_TRUE(center->ChanceDatas.empty());
    if (!c.key) {
      EXPECT_EQ(mgr->PanelCount(), 2);
      continue;
    }
    UIBase* window = mgr->GetUIByPath(c.key);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(mgr->PanelCount(), 3);
    if (auto* amazon = dynamic_cast<UIAmazonChancePanel*>(window)) {
      EXPECT_TRUE(amazon->isBigCube);
      EXPECT_FALSE(amazon->isFirst);
    }
    if (auto* dollars = dynamic_cast<UIChancePanelBase*>(window); dollars && c.key == std::string(UIResourcePath::UIDollarsChancePanel)) {
      EXPECT_EQ(dollars->GetNumber, 12) << "the cube number of the offer";
    }
    Refuse(c.key);
    Run(0.4f);
    EXPECT_FALSE(IsOpen(c.key));
    EXPECT_EQ(mgr->PanelCount(), 2);
  }
}

TEST_F(OfferQueueTest, ASecondOfferWaitsForTheFirstWindowAndFollowsTwoSecondsAfterItCloses) {
  center->CheckChance(ChanceData(4, 11, true));
  center->CheckChance(ChanceData(0, 12, true));  // both within the 2 s: still one window at a time
  Run(2.1f);
  ASSERT_TRUE(IsOpen(UIResourcePath::UIDollarsChancePanel));
  EXPECT_FALSE(IsOpen(UIResourcePath::UICoinChancePanel));
  EXPECT_EQ(center->ChanceDatas.size(), 1u);
  Run(10.0f);  // the player takes a while
  EXPECT_FALSE(IsOpen(UIResourcePath::UICoinChancePanel));
  EXPECT_EQ(center->ChanceDatas.size(), 1u);

  Refuse(UIResourcePath::UIDollarsChancePanel);
  Run(0.35f);
  ASSERT_FALSE(IsOpen(UIResourcePath::UIDollarsChancePanel));
  EXPECT_EQ(gameMain->State, GameState::Normal);  // play resumes between the two windows
  Run(1.8f);
  EXPECT_FALSE(IsOpen(UIResourcePath::UICoinChancePanel));
  Run(0.2f);
  auto* coin = dynamic_cast<UICoinChancePanel*>(mgr->GetUIByPath(UIResourcePath::UICoinChancePanel));
  ASSERT_NE(coin, nullptr);
  EXPECT_EQ(coin->GetNumber, 12);
  EXPECT_TRUE(center->ChanceDatas.empty());
  EXPECT_EQ(gameMain->State, GameState::Pause);
}

TEST_F(OfferQueueTest, AnOfferRaisedBehindAnotherWindowOpensTwoSecondsAfterThatWindowCloses) {
  center->SetADNumber(0);  // the game-over window then offers its restart button
  ASSERT_NE(UIGameOverPanel::OpenPanel(), nullptr);
  Frames(1);
  center->CheckChance(ChanceData(0, 9, true));
  Run(6.0f);
  EXPECT_FALSE(IsOpen(UIResourcePath::UICoinChancePanel));
  EXPECT_EQ(center->ChanceDatas.size(), 1u);

  auto* over = dynamic_cast<UIGameOverPanel*>(mgr->GetUIByPath(UIResourcePath::UIGameOverPanel));
  ASSERT_NE(over, nullptr);
  over->RestartBtn->Click();
  Run(0.35f);
  ASSERT_FALSE(IsOpen(UIResourcePath::UIGameOverPanel));
  Run(1.8f);
  EXPECT_FALSE(IsOpen(UIResourcePath::UICoinChancePanel));
  Run(0.2f);
  EXPECT_TRUE(IsOpen(UIResourcePath::UICoinChancePanel));
}

TEST_F(OfferQueueTest, AWindowOpenedDuringTheWaitKeepsTheOfferQueued) {
  center->CheckChance(ChanceData(4, 11, true));
  Run(1.0f);
  center->SetADNumber(0);
  ASSERT_NE(UIGameOverPanel::OpenPanel(), nullptr);
  Run(1.5f);
  EXPECT_FALSE(IsOpen(UIResourcePath::UIDollarsChancePanel));
  EXPECT_EQ(center->ChanceDatas.size(), 1u);
}

// Offers still queued when the game closes are kept in the store and offered again, in order,
// by the next start's play controller; an offer leaves the store when its window opens.
TEST_F(OfferQueueTest, OffersStillQueuedWhenTheGameClosesAreOfferedAgainInOrderAtTheNextStart) {
  center->SetADNumber(0);  // the game-over window holds the screen
  ASSERT_NE(UIGameOverPanel::OpenPanel(), nullptr);
  Frames(1);
  center->CheckChance(ChanceData(4, 11, true));
  center->CheckChance(ChanceData(0, 12, false));
  center->CheckChance(ChanceData(5, 13, true));
  Run(3.0f);
  ASSERT_EQ(center->ChanceDatas.size(), 3u);
  {
    PlayerData stored;  // the record as the next start reads it from the store
    std::vector<std::tuple<int, int, int>> rows;
    stored.ChanceDatas.ForEach([&rows](const ChanceOfferData& r) {
      rows.emplace_back(r.Type.Value(), r.Number.Value(), r.IsFirst.Value());
      return true;
    });
    EXPECT_EQ(rows, (std::vector<std::tuple<int, int, int>>{{4, 11, 1}, {0, 12, 0}, {5, 13, 1}}));
  }

  // The game closes; the next start makes a new controller on a free main screen.
  auto* over = dynamic_cast<UIGameOverPanel*>(mgr->GetUIByPath(UIResourcePath::UIGameOverPanel));
  ASSERT_NE(over, nullptr);
  over->RestartBtn->Click();
  Run(0.4f);
  ASSERT_EQ(mgr->PanelCount(), 2);
  scene.Destroy(&center->GetObject());
  Frames(1);
  ASSERT_EQ(DiceCtrlCenter::Existing(), nullptr);
  PlayHooks::OpenLoadPanel = nullptr;  // the loading window has come and gone: the main screen is free
  center = DiceCtrlCenter::Instance(scene);
  center->IsChina = false;
  center->SetADNumber(5);
  ASSERT_EQ(center->ChanceDatas.size(), 3u);
  EXPECT_EQ(center->ChanceDatas.front().Number, 11);
  EXPECT_TRUE(center->ChanceDatas.front().IsFirst);
  const std::pair<const char*, int> order[] = {{UIResourcePath::UIDollarsChancePanel, 11},
                                               {UIResourcePath::UICoinChancePanel, 12},
                                               {UIResourcePath::UIAmazonChancePanel, 13}};
  size_t left = 3;
  for (const auto& [key, number] : order) {
    SCOPED_TRACE(key);
    Run(2.1f);
    auto* panel = dynamic_cast<UIChancePanelBase*>(mgr->GetUIByPath(key));
    ASSERT_NE(panel, nullptr) << "offered again, in order";
    if (number != 13) {
      EXPECT_EQ(panel->GetNumber, number);
    }
    --left;
    EXPECT_EQ(Data().ChanceDatas.Count(), static_cast<int32_t>(left)) << "its window opened: it leaves the store";
    Refuse(key);
    Run(0.4f);
    ASSERT_FALSE(IsOpen(key));
  }
  EXPECT_TRUE(center->ChanceDatas.empty());
}

}  // namespace
