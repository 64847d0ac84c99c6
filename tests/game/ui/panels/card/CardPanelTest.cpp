// The card pick: the cards are dealt face up, shown 2 s, turned face down and shuffled; then up to
// four of them are turned, one rewarded ad each, and paid; the fourth starts a 3 s countdown that
// closes the window. A refusal keeps what was paid and shows the interstitial break when due.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/framework/UISimpleMsg.h"
#include "game/ui/panels/card/UICardItem.h"
#include "game/ui/panels/card/UICardPanel.h"
#include "tests/game/ui/panels/rewards/RewardFixture.h"

namespace {

bool Has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }
int CountOf(const std::vector<std::string>& v, const std::string& s) {
  return static_cast<int>(std::count(v.begin(), v.end(), s));
}

class CardPanelTest : public RewardFixture {
 protected:
  // From opening until the cards can be turned: the deal, the turn and the twelve swaps (each
  // swap's wait ends on a frame, so a frame per swap more).
  static constexpr float kToPicking =
      UICardPanel::kShuffleAt + UICardPanel::kSwaps * (UICardPanel::kSwapTime + kFrame) + 0.1f;

  void SetUp() override {
    RewardFixture::SetUp();
    main = OpenMainScreen();
    Events();
    adLog.clear();
  }

  UICardPanel* Open(int adsLeft) {
    center->SetADNumber(adsLeft);
    UICardPanel* panel = UICardPanel::OpenPanel();
    EXPECT_NE(panel, nullptr);
    Frames(1);
    return panel;
  }

  static std::vector<UICardItem*> Cards(UICardPanel& panel) {
    std::vector<UICardItem*> cards;
    for (auto& ref : panel.items)
      if (UICardItem* c = ref.Get()) cards.push_back(c);
    return cards;
  }

  // Every card is dealt as a coin card of `count` (or a dollar card), whatever the balances.
  static void DealOnly(bool coins, float count) {
    WeightConfig& w = *GameConfigMgr::WeightConfig;
    w.CardAwardTypeData.Coin = coins ? 1 : 0;
    w.CardAwardTypeData.Cash = coins ? 0 : 1;
    for (AwardWeight& band : coins ? w.CardCoinWeights : w.CardCashWeights) band.AAA = {AwardData{count, 1, 0}};
  }

  static bool FaceDown(UICardItem& c) {
    return c.AwardParent && !c.AwardParent->IsActiveSelf() && c.BG && c.BG->GetSprite() == c.blackBG.sprite;
  }

  // Taps a card and lets its ad pay; true when an ad was asked for.
  bool Pick(UICardItem& card) {
    ads->lastAward.reset();
    card.ADBtn->Click();
    if (!ads->lastAward) return false;
    EXPECT_EQ(ads->lastAward->adInfo, UICardItem::kAdInfo);
    ads->Pay();
    return true;
  }

  std::string CountDownText(int seconds) {
    std::string text = LanguageManager::GetStr(UICardPanel::kCountDownKey);
    const size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(seconds));
    return text;
  }

  UIMainPanel* main = nullptr;
};

TEST_F(CardPanelTest, CardsAreShownFaceUpForTwoSecondsThenTurnedAndShuffledBeforeTheyCanBeTurned) {
  UICardPanel* panel = Open(5);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(gameMain->State, GameState::Pause);
  EXPECT_TRUE(Has(Events(), "ad_new_PickCard_show"));
  EXPECT_TRUE(Has(adLog, "LoadAwardAD:04"));  // the cards' ad is loaded before the first tap
  std::vector<UICardItem*> cards = Cards(*panel);
  ASSERT_GE(cards.size(), 4u);
  std::multiset<std::pair<float, float>> slots;
  for (UICardItem* c : cards) {
    const glm::vec2 p = engine::ui::RectTransform::Ensure(c->GetObject()).GetAnchoredPosition();
    slots.insert({p.x, p.y});
  }

  Run(1.9f);
  for (UICardItem* c : cards) {
    EXPECT_TRUE(c->AwardParent->IsActiveSelf());
    EXPECT_TRUE(c->IsClick);
  }
  EXPECT_FALSE(Shown(panel->CloseBtn));
  Run(0.6f);
  for (UICardItem* c : cards) EXPECT_TRUE(FaceDown(*c));

  // A tap during the deal or the shuffle only counts the click.
  Run(0.5f);
  Events();
  cards[0]->ADBtn->Click();
  EXPECT_EQ(Events(), std::vector<std::string>{"ad_new_PickCard_click"});
  EXPECT_FALSE(ads->lastAward);

  Run(kToPicking - 3.0f);
  std::multiset<std::pair<float, float>> after;
  for (UICardItem* c : cards) {
    EXPECT_FALSE(c->IsClick);
    EXPECT_TRUE(FaceDown(*c));
    const glm::vec2 p = engine::ui::RectTransform::Ensure(c->GetObject()).GetAnchoredPosition();
    after.insert({std::round(p.x), std::round(p.y)});
  }
  std::multiset<std::pair<float, float>> rounded;
  for (auto [x, y] : slots) rounded.insert({std::round(x), std::round(y)});
  EXPECT_EQ(after, rounded);  // the swaps end with every card on a slot of the row
  EXPECT_FALSE(Shown(panel->CloseBtn));
  Run(UICardPanel::kCloseBtnDelay);
  EXPECT_TRUE(Shown(panel->CloseBtn));
}

TEST_F(CardPanelTest, UpToFourPicksPayEachAndTheAllowanceNeverGoesBelowZero) {
  DealOnly(true, 12.7f);
  UICardPanel* panel = Open(2);
  ASSERT_NE(panel, nullptr);
  Run(kToPicking + UICardPanel::kCloseBtnDelay);
  std::vector<UICardItem*> cards = Cards(*panel);
  ASSERT_GE(cards.size(), 5u);
  Events();
  const std::vector<int> adsAfter = {1, 0, 0, 0};  // the allowance never goes below 0
  for (int pick = 0; pick < 4; ++pick) {
    SCOPED_TRACE(pick);
    const int coins = Data().CoinNum.Value();
    ASSERT_TRUE(Pick(*cards[pick]));
    EXPECT_EQ(center->GetADNumber(), adsAfter[pick]);
    EXPECT_EQ(panel->awardCount, 3 - pick);
    const std::vector<std::string> events = Events();
    EXPECT_TRUE(Has(events, "ad_PickCard_success"));
    EXPECT_TRUE(Has(events, "ad_PickCard_complete"));
    EXPECT_EQ(Has(events, "ad_new_PickCard_show"), pick < 3);
    EXPECT_TRUE(cards[pick]->IsClick);
    ASSERT_TRUE(RunUntil([&] { return AnyInFlight(); }, 1.0f)) << "the card was not paid";
    EXPECT_TRUE(cards[pick]->AwardParent->IsActiveSelf());  // turned face up
    EXPECT_TRUE(LandIcons([&] { return Data().CoinNum.Value() == coins; }));
    EXPECT_EQ(Data().CoinNum.Value(), coins + 12);  // a coin card of 12.7 pays 12
    cards[pick]->ADBtn->Click();  // a turned card is not turned again
    EXPECT_FALSE(ads->lastAward);
    EXPECT_EQ(Shown(panel->CloseBtn), pick < 3);
  }
  // After the fourth: the countdown instead of the close button, and no fifth pick.
  EXPECT_TRUE(Shown(panel->AutoClose));
  cards[4]->ADBtn->Click();
  EXPECT_FALSE(ads->lastAward);
}

TEST_F(CardPanelTest, TheCountdownReadsTwoForASecondThenOneAndClosesTheWindowAtThree) {
  DealOnly(false, 5.0f);
  UICardPanel* panel = Open(10);
  ASSERT_NE(panel, nullptr);
  Run(kToPicking);
  std::vector<UICardItem*> cards = Cards(*panel);
  for (int pick = 0; pick < 3; ++pick) ASSERT_TRUE(Pick(*cards[pick]));
  Run(1.0f);
  ASSERT_TRUE(Pick(*cards[3]));
  EXPECT_EQ(TextOf(panel->counDown.Get()), CountDownText(2));
  Run(0.9f);
  EXPECT_EQ(TextOf(panel->counDown.Get()), CountDownText(2));
  Run(0.2f);
  EXPECT_EQ(TextOf(panel->counDown.Get()), CountDownText(1));
  Run(1.8f);
  EXPECT_EQ(TextOf(panel->counDown.Get()), CountDownText(1));
  EXPECT_TRUE(IsOpen(UIResourcePath::UICardPanel));
  Run(0.5f);  // 3 s, then the 0.3 s close
  EXPECT_FALSE(IsOpen(UIResourcePath::UICardPanel));
  EXPECT_EQ(gameMain->State, GameState::Normal);
  EXPECT_EQ(mainGuideChecks, 1);
  EXPECT_TRUE(breaks.empty());
}

TEST_F(CardPanelTest, EachKindOfCardPaysWhatItShows) {
  struct Case {
    const char* name;
    std::optional<CardData> data;
    std::optional<FlyEffectType> flies;  // none: no icons
  } cases[] = {
      {"coins", CardData{12.7f, 0, 0}, FlyEffectType::CoinFly},
      {"gems", CardData{30.9f, 0, 1}, FlyEffectType::DiaFly},
      {"dollars", CardData{7.5f, 0, 4}, FlyEffectType::DollarFly},
      {"skin fragments", CardData{3.0f, 0, 2}, FlyEffectType::SkinFragFly},
      {"lucky star", std::nullopt, FlyEffectType::StarFly},
      {"star count", CardData{1.0f, 0, 3}, std::nullopt},
  };
  // One skin set with one skin, so a skin card has a skin to offer.
  PlayerRecord::SkinData* set = Data().SkinDatas.AddLast();
  set->AwardType = 0;
  SkinNeedData* skin = set->NeedDatas.AddLast();
  skin->AwardType = 0;
  skin->AwardName = "FF_Skin_01";
  skin->Index = 0;

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UICardPanel* panel = Open(5);
    ASSERT_NE(panel, nullptr);
    Run(kToPicking);
    UICardItem* card = Cards(*panel)[1];
    card->SetData(panel, c.data);
    const int coins = Data().CoinNum.Value(), gems = Data().DiaNum.Value(), stars = Data().StarNum.Value();
    const int cardStars = Data().CardStarNum.Value();
    const float dollars = Data().DollarsNum.Value(), fragments = skin->Number.Value();
    auto unchanged = [&] {
      return Data().CoinNum.Value() == coins && Data().DiaNum.Value() == gems && Data().DollarsNum.Value() == dollars;
    };
    Events();
    ASSERT_TRUE(Pick(*card));
    Run(0.55f);  // the card turns face up, then pays
    EXPECT_TRUE(card->AwardParent->IsActiveSelf());
    if (c.flies) {
      EXPECT_EQ(BurstsInFlight(*c.flies), 1);
    } else {
      EXPECT_FALSE(AnyInFlight());
    }
    LandIcons(unchanged);
    const float count = c.data ? c.data->Count : 1.0f;
    const int type = c.data ? c.data->CardType : 3;
    EXPECT_EQ(Data().CoinNum.Value(), coins + (type == 0 ? static_cast<int>(count) : 0));
    EXPECT_EQ(Data().DiaNum.Value(), gems + (type == 1 ? static_cast<int>(count) : 0));
    EXPECT_FLOAT_EQ(Data().DollarsNum.Value(), dollars + (type == 4 ? count : 0.0f));
    EXPECT_FLOAT_EQ(skin->Number.Value(), fragments + (type == 2 ? count : 0.0f));
    EXPECT_EQ(Data().StarNum.Value(), stars + (type == 3 ? 1 : 0));
    EXPECT_EQ(Data().CardStarNum.Value(), cardStars + (type == 3 ? 1 : 0));
    // A star is reported twice: who got it, then how many the card pick has given.
    EXPECT_EQ(CountOf(Events(), "star_cardgain_people"), type == 3 ? 2 : 0);
    panel->CloseBtn->Click();
    Run(0.35f);
    ASSERT_FALSE(IsOpen(UIResourcePath::UICardPanel));
  }
}

TEST_F(CardPanelTest, ASkinCardOfGradeSGlowsWhenDealtAndAgainWhenTurned) {
  PlayerRecord::SkinData* set = Data().SkinDatas.AddLast();
  set->AwardType = 0;
  SkinNeedData* skin = set->NeedDatas.AddLast();
  skin->AwardType = 0;
  skin->AwardName = "FF_Skin_01";
  SkinData* row = nullptr;
  for (SkinAwardData& game : GameConfigMgr::BaseConfig->SkinAwardDatas)
    for (SkinData& s : game.AAA)
      if (game.Type == 0 && s.Name == "FF_Skin_01") row = &s;
  ASSERT_NE(row, nullptr);
  for (const char* grade : {"S", "A", "B"}) {
    SCOPED_TRACE(grade);
    row->Level = grade;
    UICardPanel* panel = Open(5);
    ASSERT_NE(panel, nullptr);
    Run(kToPicking);
    UICardItem* card = Cards(*panel)[0];
    card->SetData(panel, CardData{2.0f, 0, 2});
    const bool glows = std::string(grade) == "S";
    EXPECT_EQ(card->Grade(), std::string("Level_") + grade);
    EXPECT_EQ(card->skinImg->GetSprite(), "FreeFire_0") << "the skin's own picture: game name and position";
    EXPECT_EQ(Shown(card->effect), glows);
    card->CloseAnim();
    Run(0.5f);
    EXPECT_FALSE(Shown(card->effect));
    ASSERT_TRUE(Pick(*card));
    Run(0.55f);
    EXPECT_EQ(Shown(card->effect), glows);
    panel->CloseBtn->Click();
    Run(0.35f);
  }
}

TEST_F(CardPanelTest, ClosingAfterTheShuffleKeepsWhatWasPaidAndShowsTheBreakWhenDue) {
  for (bool due : {false, true}) {
    SCOPED_TRACE(due);
    if (due)
      InterstitialDue();
    else
      NoInterstitial();
    breaks.clear();
    adLog.clear();
    UICardPanel* panel = Open(5);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(Has(adLog, "LoadInsertAD:08"), due);
    Run(kToPicking + UICardPanel::kCloseBtnDelay);
    const int coins = Data().CoinNum.Value();
    const float dollars = Data().DollarsNum.Value();
    panel->CloseBtn->Click();
    EXPECT_EQ(breaks, due ? std::vector<std::string>{"08"} : std::vector<std::string>{});
    EXPECT_EQ(gameMain->State, GameState::Pause);
    Run(0.35f);
    EXPECT_FALSE(IsOpen(UIResourcePath::UICardPanel));
    EXPECT_EQ(gameMain->State, GameState::Normal);
    EXPECT_FALSE(AnyInFlight());
    EXPECT_EQ(Data().CoinNum.Value(), coins);
    EXPECT_FLOAT_EQ(Data().DollarsNum.Value(), dollars);
  }
}

TEST_F(CardPanelTest, AWatchedAdResetsTheInterstitialSoTheCloseAfterAPickShowsNoBreak) {
  InterstitialDue();
  UICardPanel* panel = Open(5);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(panel->hasInsertAD);
  Run(kToPicking + UICardPanel::kCloseBtnDelay);
  ASSERT_TRUE(Pick(*Cards(*panel)[0]));
  EXPECT_FALSE(center->Pacing().HasInsertAD);
  Run(2.0f);
  panel->CloseBtn->Click();
  Run(0.35f);
  EXPECT_TRUE(breaks.empty());
  EXPECT_FALSE(IsOpen(UIResourcePath::UICardPanel));
}

TEST_F(CardPanelTest, AnAdThatIsNotReadyShowsTheToastAndLeavesTheCardTurnable) {
  UICardPanel* panel = Open(5);
  ASSERT_NE(panel, nullptr);
  Run(kToPicking);
  UICardItem* card = Cards(*panel)[0];
  card->ADBtn->Click();
  ASSERT_TRUE(ads->lastAward);
  ads->Fail();
  auto* toast = dynamic_cast<UISimpleMsg*>(mgr->GetUIByPath(UIResourcePath::UISimpleMsg));
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->msg, UICardItem::kNoAdText);
  EXPECT_FALSE(card->IsClick);
  EXPECT_EQ(panel->awardCount, UICardPanel::kPicks);
  EXPECT_EQ(center->GetADNumber(), 5);
  EXPECT_TRUE(FaceDown(*card));
  EXPECT_TRUE(Pick(*card));  // a later tap asks again
  EXPECT_EQ(panel->awardCount, UICardPanel::kPicks - 1);
}

TEST_F(CardPanelTest, ACardCubeOpensTheCardPick) {
  ASSERT_TRUE(PlayHooks::OpenCardPanel);
  PlayHooks::OpenCardPanel();
  auto* panel = dynamic_cast<UICardPanel*>(mgr->GetUIByPath(UIResourcePath::UICardPanel));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->awardCount, UICardPanel::kPicks);
  EXPECT_EQ(gameMain->State, GameState::Pause);
}

// A card whose tap found no ad ready, or whose ad was skipped, stays face down and turnable.
TEST_F(CardPanelTest, ACardStaysTurnableWhenNoAdIsReadyOrItsAdIsSkipped) {
  struct Case {
    const char* name;
    std::function<void()> firstTap;
  };
  const Case cases[] = {
      {"no ad ready", [this] { ads->ready = false; }},
      {"ad skipped", [this] { ads->Skip(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    UICardPanel* panel = Open(5);
    ASSERT_NE(panel, nullptr);
    Run(kToPicking);
    UICardItem* card = Cards(*panel)[0];
    if (std::string(c.name) == "no ad ready") c.firstTap();
    card->ADBtn->Click();
    if (std::string(c.name) == "ad skipped") c.firstTap();
    ads->ready = true;
    Frames(1);
    EXPECT_TRUE(FaceDown(*card));
    EXPECT_EQ(panel->awardCount, UICardPanel::kPicks) << "nothing was paid";
    EXPECT_TRUE(Pick(*card)) << "a later tap plays an ad";
    Run(0.55f);
    EXPECT_FALSE(FaceDown(*card)) << "and turns the card";
    EXPECT_EQ(panel->awardCount, UICardPanel::kPicks - 1);
    panel->CloseBtn->Click();
    Run(0.5f);
    ASSERT_FALSE(IsOpen(UIResourcePath::UICardPanel));
  }
}

// Face down a card wears a play badge (a tap plays an ad); face up it shows its amount as a
// quantity beside the icon.
TEST_F(CardPanelTest, FaceDownCardsWearAPlayBadgeAndFaceUpCardsShowQuantities) {
  DealOnly(true, 300.0f);
  UICardPanel* panel = Open(5);
  ASSERT_NE(panel, nullptr);
  for (UICardItem* card : Cards(*panel)) {
    EXPECT_EQ(TextOf(card->CoinText.Get()), "300");
    ASSERT_TRUE(card->playBadge);
    EXPECT_FALSE(card->playBadge->IsActiveSelf()) << "no badge while dealt face up";
  }
  Run(kToPicking);
  for (UICardItem* card : Cards(*panel)) {
    EXPECT_TRUE(FaceDown(*card));
    EXPECT_TRUE(card->playBadge->IsActiveInHierarchy()) << "face down: the badge";
  }
  UICardItem* card = Cards(*panel)[2];
  ASSERT_TRUE(Pick(*card));
  Run(0.55f);
  EXPECT_FALSE(card->playBadge->IsActiveSelf()) << "turned: no badge";
  EXPECT_EQ(TextOf(card->CoinText.Get()), "300");
}

}  // namespace
