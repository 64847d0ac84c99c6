// The scratch-card window: a card is settled once at 80 % whatever erased it, pays what its rows
// and cells show through icons that land on the window's own counters, uses one card, and
// leaves for the next; the ad gives cards; the tutorial step and the hint.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/ScratchSurface.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/framework/UISimpleMsg.h"
#include "game/ui/panels/scratch/ScratchWindows.h"
#include "game/ui/panels/scratch/UIScratchCardItem.h"
#include "game/ui/panels/scratch/UIScratchCardPanel.h"
#include "tests/game/ui/panels/rewards/RewardFixture.h"

namespace {

class ScratchCardPanelTest : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    RegisterScratchWindows();
    main = OpenMainScreen();
    Data().DollarsNum = 0.0f;
    Data().TicketNum = 0;
  }

  static PlayerData& Data() { return *MyUserData::Instance().playerData; }

  UIScratchCardPanel* Open(int cards) {
    Data().ScratchCardNum = cards;
    UIScratchCardPanel* panel = UIScratchCardPanel::OpenPanel();
    EXPECT_NE(panel, nullptr);
    Frames(1);
    Run(UIScratchCardPanel::kSlideTime + 0.1f);
    return panel;
  }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Frames(1);
  }

  // Gives the card on top a known content and shows it.
  static void Deal(UIScratchCardItem& card, std::array<std::array<float, 4>, 3> rows) {
    card.rewards = rows;
    card.SetImageAndAwardCount();
  }
  // Rubs the cover with the finger's brush row by row, from the top, down to `downTo` (0..1 of
  // the height), one row per frame.
  void Rub(UIScratchCardItem& card, float downTo = 1.0f) {
    engine::ui::ScratchSurface* s = card.curCard.Get();
    ASSERT_NE(s, nullptr);
    const float half = 345.0f;
    for (float y = half - 20.0f; y >= half - 2.0f * half * downTo && card.curCard; y -= 40.0f) {
      s->EraseLine({-320.0f, y}, {320.0f, y});
      Frames(1);
    }
  }
  void LandAll() { RunUntil([this] { return !AnyInFlight(); }, 8.0f); }

  static std::array<float, 4> Win(float a) { return {a, a, a, a}; }
  static std::array<float, 4> Lose(float a) { return {a, 0.5f, 1.0f, 20.0f}; }

  UIMainPanel* main = nullptr;
};

TEST_F(ScratchCardPanelTest, ACardIsSettledOncePaysWhatItShowsAndLeavesForTheNext) {
  struct Case {
    const char* name;
    bool finger, scratchAll, pressTwice;
  };
  const Case cases[] = {
      {"the finger alone", true, false, false},
      {"scratch-all alone", false, true, false},
      {"scratch-all pressed twice", false, true, true},
      {"the finger, then scratch-all on the same card", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data().DollarsNum = 0.0f;
    UIScratchCardPanel* panel = Open(3);
    ASSERT_NE(panel, nullptr);
    UIScratchCardItem* card = panel->curCard.Get();
    ASSERT_NE(card, nullptr);
    Deal(*card, {Win(5.0f), Lose(2.0f), Win(0.5f)});
    if (c.finger) Rub(*card, 0.5f);
    if (c.scratchAll) {
      panel->CheckBtn->Click();
      if (c.pressTwice) {
        Frames(1);
        panel->CheckBtn->Click();
      }
    } else {
      Rub(*card);
    }
    ASSERT_TRUE(RunUntil([card] { return card->isEnd; }, 2.0f));
    EXPECT_EQ(Data().ScratchCardNum.Value(), 2);
    // Booked when the icons land, not when the card settles.
    EXPECT_EQ(Data().DollarsNum.Value(), 0.0f);
    EXPECT_TRUE(AnyInFlight());
    LandAll();
    EXPECT_FLOAT_EQ(Data().DollarsNum.Value(), 5.5f);
    EXPECT_EQ(card->WonRows(), (std::array<bool, 3>{true, false, true}));
    EXPECT_TRUE(card->glows[0] && card->glows[0]->IsActiveSelf());
    EXPECT_FALSE(card->glows[1]->IsActiveSelf());
    EXPECT_EQ(TextOf(panel->DollarNum.Get()), "5.5");
    // Two seconds after settling the card slides off and a playable one takes its place.
    engine::WeakRef<UIScratchCardItem> old(card);
    ASSERT_TRUE(RunUntil([&] { return panel->curCard.Get() != card && !old; }, 3.0f));
    UIScratchCardItem* next = panel->curCard.Get();
    ASSERT_NE(next, nullptr);
    EXPECT_FALSE(next->pause);
    EXPECT_FALSE(next->curCard->IsPaused());
    EXPECT_EQ(TextOf(panel->text.Get()), "x2");
    EXPECT_EQ(Data().ScratchCardNum.Value(), 2);
    EXPECT_FLOAT_EQ(Data().DollarsNum.Value(), 5.5f);
    panel->closeBtn->Click();
    Run(1.0f);
    EXPECT_FALSE(IsOpen(UIResourcePath::UIScratchCardPanel));
  }
}

TEST_F(ScratchCardPanelTest, TicketCellsComeFromA500RequestOfAnyNeedTypeAndLandOnTheWindow) {
  // No $500 request: no ticket cell however often a card is dealt, and no ticket counter.
  UIScratchCardPanel* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->ticketObj->IsActiveSelf());
  UIScratchCardItem* card = panel->curCard.Get();
  auto ticketCells = [](const UIScratchCardItem& c) {
    int n = 0;
    for (const auto& row : c.rewards) n += static_cast<int>(std::count(row.begin() + 1, row.end(), UIScratchCardItem::kTicketCell));
    return n;
  };
  Data().ScratchCardTicketData.Count = 5;
  for (int i = 0; i < 200; ++i) {
    card->InitData();
    ASSERT_EQ(ticketCells(*card), 0);
  }
  panel->closeBtn->Click();
  Run(1.0f);

  // A $500 request paid from the gift-card balance (need type 4) grants them.
  GameCashOutData* request = Data().GameCashOutDatas.AddLast();
  request->CashOutCount = 500;
  request->NeedType = 4;
  panel = Open(3);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->ticketObj->IsActiveSelf());
  card = panel->curCard.Get();
  int dealsWithTicket = 0;
  for (int i = 0; i < 200; ++i) {
    card->InitData();
    EXPECT_LE(ticketCells(*card), 1);
    dealsWithTicket += ticketCells(*card);
  }
  EXPECT_GT(dealsWithTicket, 40);   // 35 in 100
  EXPECT_LT(dealsWithTicket, 110);

  // A winning row whose middle cell is the ticket pays its dollars and one ticket; the ticket
  // flies to this window's ticket counter, not to the main screen.
  Deal(*card, {std::array<float, 4>{2.0f, 2.0f, UIScratchCardItem::kTicketCell, 2.0f}, Lose(1.0f), Lose(5.0f)});
  Rub(*card);
  ASSERT_TRUE(card->isEnd);
  const glm::vec3 counter = panel->TicketImg->GetTransform().GetPosition();
  bool toWindow = false;
  for (UIFlyEffectItem* b : Bursts())
    if (b->IsFlying() && b->Type == FlyEffectType::TicketFly) toWindow = glm::distance(glm::vec2(b->targetPos), glm::vec2(counter)) < 1.0f;
  EXPECT_TRUE(toWindow);
  LandAll();
  EXPECT_EQ(Data().TicketNum.Value(), 1);
  EXPECT_FLOAT_EQ(Data().DollarsNum.Value(), 2.0f);
  EXPECT_EQ(TextOf(panel->TicketNum.Get()), "1");
}

TEST_F(ScratchCardPanelTest, TheNextCardTimerDiesWithTheWindow) {
  UIScratchCardPanel* panel = Open(3);
  ASSERT_NE(panel, nullptr);
  UIScratchCardItem* card = panel->curCard.Get();
  Deal(*card, {Lose(1.0f), Lose(2.0f), Lose(5.0f)});
  Rub(*card);
  ASSERT_TRUE(card->isEnd);
  panel->closeBtn->Click();
  EXPECT_EQ(mainGuideChecks, 1);
  Run(3.0f);
  EXPECT_FALSE(IsOpen(UIResourcePath::UIScratchCardPanel));
  std::vector<UIScratchCardItem*> cards;
  scene.FindObjectsOfType(cards, true);
  EXPECT_TRUE(cards.empty());
  EXPECT_EQ(Data().ScratchCardNum.Value(), 2);
}

TEST_F(ScratchCardPanelTest, WithoutCardsTheCardWaitsAndTheAdGivesTheConfiguredNumber) {
  UIScratchCardPanel* panel = Open(0);
  ASSERT_NE(panel, nullptr);
  UIScratchCardItem* card = panel->curCard.Get();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->pause);
  EXPECT_TRUE(card->DontScartchBtn->GetObject().IsActiveSelf());
  EXPECT_FALSE(panel->CheckBtn->Interactable());
  panel->CheckBtn->Click();
  Frames(2);
  EXPECT_FALSE(card->curCard->IsAutoScratching());
  // The finger marks a paused card not at all; the covering button clears and explains.
  card->DontScartchBtn->Click();
  EXPECT_EQ(card->curCard->GetProgress(), 0.0f);

  const int given = GameConfigMgr::BaseConfig->ScratchCardConfig.OnceADCardCount;
  ASSERT_GT(given, 0);
  EXPECT_EQ(panel->AdBtn->ADInfo, UIScratchCardPanel::kAdInfo);
  panel->AdBtn->Click();  // the ad plays and pays
  EXPECT_EQ(Data().ScratchCardNum.Value(), given);
  EXPECT_FALSE(card->pause);
  EXPECT_FALSE(card->curCard->IsPaused());
  EXPECT_FALSE(card->DontScartchBtn->GetObject().IsActiveSelf());
  EXPECT_TRUE(panel->CheckBtn->Interactable());
  EXPECT_EQ(TextOf(panel->text.Get()), "x" + std::to_string(given));
  // The toast shows the count in its text.
  std::string toast;
  for (UIBase* ui : mgr->GetUIListByPath(UIResourcePath::UISimpleMsg))
    if (auto* msg = dynamic_cast<UISimpleMsg*>(ui); msg && msg->TextMsgShow) toast = msg->TextMsgShow->GetText();
  EXPECT_EQ(toast, "Cards +" + std::to_string(given));
  EXPECT_EQ(TextOf(panel->AddCard.Get()), "Cards +" + std::to_string(given));
}

TEST_F(ScratchCardPanelTest, TheLastCardLeavesTheNextOnePaused) {
  UIScratchCardPanel* panel = Open(1);
  ASSERT_NE(panel, nullptr);
  UIScratchCardItem* card = panel->curCard.Get();
  Deal(*card, {Lose(1.0f), Lose(2.0f), Lose(5.0f)});
  Rub(*card);
  ASSERT_TRUE(card->isEnd);
  EXPECT_EQ(Data().ScratchCardNum.Value(), 0);
  EXPECT_FALSE(panel->CheckBtn->Interactable());
  // Rubbing a settled card changes nothing: the cover is gone and the brush is off.
  Rub(*card);
  EXPECT_EQ(Data().ScratchCardNum.Value(), 0);
  ASSERT_TRUE(RunUntil([&] { return panel->curCard.Get() != card; }, 3.0f));
  Run(0.6f);
  UIScratchCardItem* next = panel->curCard.Get();
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->pause);
  EXPECT_TRUE(next->curCard->IsPaused());
  EXPECT_TRUE(next->DontScartchBtn->GetObject().IsActiveSelf());
}

TEST_F(ScratchCardPanelTest, AnAdWatchedWhileASettledCardLeavesDoesNotReopenIt) {
  UIScratchCardPanel* panel = Open(1);
  ASSERT_NE(panel, nullptr);
  UIScratchCardItem* card = panel->curCard.Get();
  Deal(*card, {Win(5.0f), Lose(2.0f), Lose(1.0f)});
  Rub(*card);
  ASSERT_TRUE(card->isEnd);
  const int given = GameConfigMgr::BaseConfig->ScratchCardConfig.OnceADCardCount;
  panel->AdBtn->Click();  // within the 2 s before the card leaves
  EXPECT_EQ(Data().ScratchCardNum.Value(), given);
  EXPECT_TRUE(card->isEnd);
  EXPECT_TRUE(card->curCard->IsPaused());
  panel->CheckBtn->Click();
  Rub(*card);
  LandAll();
  EXPECT_EQ(Data().ScratchCardNum.Value(), given);
  EXPECT_FLOAT_EQ(Data().DollarsNum.Value(), 5.0f);
  // The card dealt next is playable, since cards were added.
  ASSERT_TRUE(RunUntil([&] { return panel->curCard.Get() != card; }, 3.0f));
  EXPECT_FALSE(panel->curCard->pause);
}

TEST_F(ScratchCardPanelTest, TheTutorialStepShowsTheButtonAndTheFirstScratchEndsIt) {
  GuideData& guide = Data().GuideData;
  guide.Guide_ForcePaypal = 0;
  guide.Guide_ForceScartch = 0;
  EXPECT_FALSE(UIScratchCardPanel::Guide_ForceScartch());
  EXPECT_TRUE(guides.empty());

  guide.Guide_ForcePaypal = 1;
  main->ScratchCardBtn->SetActive(false);
  ASSERT_TRUE(UIScratchCardPanel::Guide_ForceScartch());
  EXPECT_TRUE(main->ScratchCardBtn->IsActiveSelf());
  ASSERT_EQ(guides.size(), 1u);
  EXPECT_EQ(guides[0].pos.Get(), main->ScratchCardBtn.Get());
  EXPECT_EQ(guides[0].showWards, LanguageManager::GetStr(UIScratchCardPanel::kGuideKey));
  Data().ScratchCardNum = 3;
  guides[0].maskBtnAction();
  Frames(1);
  Run(UIScratchCardPanel::kSlideTime + 0.1f);
  auto* panel = dynamic_cast<UIScratchCardPanel*>(mgr->GetUIByPath(UIResourcePath::UIScratchCardPanel));
  ASSERT_NE(panel, nullptr);
  UIScratchCardItem* card = panel->curCard.Get();
  ASSERT_NE(card, nullptr);
  EXPECT_TRUE(card->isTeach);
  EXPECT_TRUE(card->HandPos->GetObject().IsActiveSelf());
  Run(1.0f);  // the hint walks its path again and again
  EXPECT_TRUE(card->HandPos->GetObject().IsActiveSelf());

  card->curCard->EraseAt({0.0f, 0.0f});
  EXPECT_FALSE(card->isTeach);
  EXPECT_FALSE(card->HandPos->GetObject().IsActiveSelf());
  EXPECT_EQ(guide.Guide_ForceScartch.Value(), 1);
  EXPECT_FALSE(UIScratchCardPanel::Guide_ForceScartch());

  // From now on the main screen shows its scratch button, which opens the window.
  panel->closeBtn->Click();
  Run(1.0f);
  ASSERT_FALSE(IsOpen(UIResourcePath::UIScratchCardPanel));
  main->InitPanel();
  ASSERT_TRUE(main->ScratchCardBtn->IsActiveSelf());
  Events();
  main->ScratchCardBtn->GetComponent<ScaleButton>()->Click();
  EXPECT_TRUE(IsOpen(UIResourcePath::UIScratchCardPanel));
  const std::vector<std::string> sent = Events();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "btn_Scratchcard"), sent.end());
}

}  // namespace
