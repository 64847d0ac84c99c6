// The prize centre and the balloon box: what they offer, that every paid ad decides its
// fragments once in the ledger and the landing pays them, that closing the window mid-spin loses
// nothing, that the window holds the pause, the buttons' own codes and events, the last bubble
// of the day and the first balloon's step.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerTime.h"
#include "game/data/PrizeFragments.h"
#include "game/data/StoreTransaction.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/panels/fly/UIFlyEffectFllow.h"
#include "game/ui/framework/UIResourcePath.h"
#include "game/ui/panels/guide/GuideSteps.h"
#include "game/ui/panels/guide/GuideWindows.h"
#include "game/ui/panels/guide/UIGuidePanel.h"
#include "game/ui/panels/prize/PrizeWindows.h"
#include "game/ui/panels/prize/UIBalloonBoxPanel.h"
#include "game/ui/panels/prize/UIBubbleItem.h"
#include "game/ui/panels/prize/UIEntityItem.h"
#include "game/ui/panels/prize/UIEntityRecord.h"
#include "game/ui/panels/prize/UIEntityReddemPanel.h"
#include "game/ui/panels/rewards/UILuckySkinItem.h"
#include "tests/game/ui/panels/rewards/RewardFixture.h"

namespace {

// Drives the prize centre and the balloon box by clicking their buttons and stepping frames, then
// checks the stored player data, the payment ledger and the text on screen. Each test starts with
// no fragments and no coins, so any amount found later was put there by the test itself. Wheel
// slots and bubble types are stored before the window opens. `panel` must be set from Open()
// before Homing() or Continue() is used, because both read it.
class PrizeCentreTest : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    RegisterGuideWindows();
    RegisterPrizeWindows();
    main = OpenMainScreen();
    for (EntityData* e : Data().EntityDatas.ToList()) e->Count = 0.0f;
    Data().CoinNum = 0;
  }
  void TearDown() override {
    GuideSteps::ResetAll();
    RewardFixture::TearDown();
  }

  // Waits one frame and then a little longer than the slide, so that clicks reach a window at
  // rest. A failed open is only recorded here and null is returned, so the caller has to check the
  // result.
  UIEntityReddemPanel* Open() {
    UIEntityReddemPanel* panel = UIEntityReddemPanel::OpenPanel();
    EXPECT_NE(panel, nullptr);
    Frames(1);
    Run(UIEntityReddemPanel::kSlideTime + 0.1f);
    return panel;
  }
  // Advances in whole frames until at least `seconds` have passed. It can overrun by a frame, so
  // callers leave a margin around the moment they test.
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Frames(1);
  }
  // The wheel's slots as stored: `types`, the claimed ones marked.
  void SetWheel(const std::vector<int>& types, const std::vector<int>& claimed = {}) {
    Data().UILuckySkinDatas.Delete();
    for (size_t i = 0; i < types.size(); ++i) {
      LuckySpinData* slot = Data().UILuckySkinDatas.AddLast();
      slot->Type = types[i];
      slot->State = std::count(claimed.begin(), claimed.end(), static_cast<int>(i)) ? 1 : 0;
    }
    // Dates the wheel to the present together with its slots, so the window does not open on new
    // slots with an old refresh time.
    Data().LuckySpinRefreshTime = PlayerTime::NowText();
  }
  static float Count(int type) { return PrizeFragments::Count(type); }
  // Adds up types 0 to 11, so a payment that lands on the wrong type shows up even when the
  // expected type looks right.
  static float Total() {
    float sum = 0.0f;
    for (int t = 0; t < 12; ++t) sum += Count(t);
    return sum;
  }
  // Also false once the window has gone, so a wait on it ends in that case too.
  bool Homing() {
    UIEntityReddemPanel* p = panel.Get();
    return p && p->GetObject().GetComponentInChildren<UIFlyEffectFllow>(true) != nullptr;
  }
  // Presses Continue and waits for the homing fragments to land.
  void Continue() {
    UIEntityReddemPanel* p = panel.Get();
    ASSERT_TRUE(p && p->ContinueBtn);
    p->ContinueBtn->Click();
    // The click gets a frame to start the flight. Polled at once, Homing() could still be false
    // and the wait would end before anything flew.
    Frames(1);
    ASSERT_TRUE(RunUntil([this] { return !Homing(); }, 6.0f));
  }
  // Reads the stored slots and not the window, so a claim is visible while the highlight is still
  // moving.
  int Claimed() {
    int n = 0;
    Data().UILuckySkinDatas.ForEach([&n](const LuckySpinData& s) {
      n += s.State.Value() == 1;
      return true;
    });
    return n;
  }

  UIMainPanel* main = nullptr;
  // Weak because closing destroys the window: the reference then tests false, which is how the
  // tests see that it has gone.
  engine::WeakRef<UIEntityReddemPanel> panel;
};

TEST_F(PrizeCentreTest, AnOfferIsOneFragmentOrTheRestTimesTheRatioAndNeverLess) {
  const float ratio = GameConfigMgr::BaseConfig->BalanceRatio.BalanceRatio;
  const int need = PrizeFragments::NeedCount(11);
  // The counts in the table below are chosen for a need of 500, so a changed configuration stops
  // the test here and not in a confusing row.
  ASSERT_EQ(need, 500);
  struct Case {
    const char* name;
    float count, offer;
  };
  // With a need of 500, 425 is exactly 85 % and still offers one. 450 leaves 50, which is
  // multiplied by the ratio. 499 leaves 1, and the ratio would take that below one, so it is
  // raised to 1. 620 leaves -120 and is raised to 1 as well.
  const Case cases[] = {
      {"80 % full: one", 400.0f, 1.0f},
      {"exactly 85 %: one", 425.0f, 1.0f},
      {"90 % full: the rest times the ratio", 450.0f, 50.0f * ratio},
      {"a rest worth less than one fragment: one", 499.0f, 1.0f},
      {"full: one, never zero", 500.0f, 1.0f},
      {"over-full: one, never negative", 620.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MyUserData::Instance().GetEntityData(11)->Count = c.count;
    EXPECT_FLOAT_EQ(PrizeFragments::OfferAmount(11), c.offer);
  }
  // The coin bag pays whole fragments from its bands, within what the bag needs.
  for (int coins : {0, 100000, 300000, 440000, 490000, 5000000}) {
    Data().CoinNum = coins;
    // The amount varies from draw to draw, so each balance is sampled 20 times and only the bounds
    // and wholeness are checked, not an exact value.
    for (int draw = 0; draw < 20; ++draw) {
      const float amount = PrizeFragments::CoinBagAmount();
      EXPECT_GE(amount, 1.0f) << coins;
      EXPECT_LE(amount, static_cast<float>(PrizeFragments::NeedCount(PrizeFragments::kCoinBag))) << coins;
      EXPECT_EQ(amount, std::floor(amount)) << coins;
    }
  }
}

TEST_F(PrizeCentreTest, TheSpinsAdClaimsOneSlotAndItsFragmentsArePaidOnceWhenTheyLand) {
  for (int open : {6, 1}) {
    SCOPED_TRACE(open == 6 ? "a full wheel" : "one slot left");
    std::vector<int> claimed;
    // Claims slots from the front: with one open slot, 0 to 4 are taken and only slot 5 can win.
    for (int i = 0; i < 6 - open; ++i) claimed.push_back(i);
    SetWheel({0, 1, 2, 3, 4, 5}, claimed);
    panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_GE(gameMain->PauseCount(), 1) << "the window holds the pause";
    ASSERT_TRUE(panel->ADBtn);
    EXPECT_EQ(panel->ADBtn->ADInfo, "14");
    EXPECT_EQ(panel->refreshBtn->ADInfo, "15");
    // Drops the events sent while opening, so `sent` holds only what the click caused.
    Events();
    panel->ADBtn->Click();
    const std::vector<std::string> sent = Events();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "ad_GiftSpin_complete"), sent.end());
    EXPECT_EQ(std::find(sent.begin(), sent.end(), "ad_GiftRefresh_complete"), sent.end());
    EXPECT_TRUE(panel->Spinning());
    // The slots claimed beforehand plus the new one: (6 - open) + 1, so 1 on a full wheel and 6
    // when one slot was left.
    EXPECT_EQ(Claimed(), 7 - open) << "the won slot is claimed with the decision";
    EXPECT_EQ(MyUserData::Instance().Ledger().Pending().size(), 1u);
    EXPECT_FLOAT_EQ(Total(), 0.0f) << "nothing paid while the wheel turns";
    panel->ADBtn->Click();  // pressed again while it turns: no second spin
    EXPECT_EQ(Claimed(), 7 - open);
    if (open == 1) {
      Run(UIEntityReddemPanel::kSettleWait + 0.05f);
      EXPECT_TRUE(Shown(panel->GetRewardPanel)) << "one slot left: it stops there after 0.3 s";
    } else {
      Run(1.0f);
      EXPECT_TRUE(Shown(panel->SelectTrans));
      EXPECT_FALSE(Shown(panel->GetRewardPanel)) << "still turning";
      ASSERT_TRUE(RunUntil([this] { return Shown(panel->GetRewardPanel); }, 15.0f));
    }
    // The highlight rests on the slot that was claimed, and that slot's prize is the one shown.
    int slot = -1;
    std::vector<LuckySpinData*> slots = Data().UILuckySkinDatas.ToList();
    // Starts at the first slot that was open before the spin. The earlier ones were stored as
    // claimed and would be mistaken for the win.
    for (int i = 6 - open; i < 6; ++i)
      if (slots[static_cast<size_t>(i)]->State.Value() == 1) slot = i;
    ASSERT_GE(slot, 0);
    auto* frame = engine::ui::RectTransform::Find(*panel->SelectTrans);
    auto* at = engine::ui::RectTransform::Find(panel->UILuckySkinItems[static_cast<size_t>(slot)]->GetObject());
    ASSERT_TRUE(frame && at);
    EXPECT_EQ(frame->GetAnchoredPosition(), at->GetAnchoredPosition());
    EXPECT_EQ(panel->entityType, slots[static_cast<size_t>(slot)]->Type.Value());
    const int won = panel->entityType;
    const float amount = panel->fragCount;
    EXPECT_GE(amount, 1.0f);
    EXPECT_EQ(TextOf(panel->EntityCount.Get()), "x" + DiceCtrlCenter::FragToNumber(amount));
    Continue();
    EXPECT_FLOAT_EQ(Count(won), amount);
    EXPECT_FLOAT_EQ(Total(), amount) << "paid once";
    EXPECT_TRUE(MyUserData::Instance().Ledger().Pending().empty());
    panel->GetRewardPanel->SetActive(false);
    // Leaves time for a late second payment to show itself before the total is compared again.
    Run(2.0f);
    EXPECT_FLOAT_EQ(Total(), amount);
    panel->Close();
    Frames(2);
    EXPECT_EQ(gameMain->PauseCount(), 0) << "closing ends the hold";
    // The second pass compares Total() with its own prize alone, so the first pass's fragments
    // must go.
    for (EntityData* e : Data().EntityDatas.ToList()) e->Count = 0.0f;
  }
}

TEST_F(PrizeCentreTest, TheHighlightStepsOverTheOpenSlotsForFourTurnsAndStopsOnTheWonOne) {
  SetWheel({0, 1, 2, 3, 4, 5}, {1, 4});
  panel = Open();
  auto* frame = engine::ui::RectTransform::Find(*panel->SelectTrans);
  ASSERT_NE(frame, nullptr);
  panel->ADBtn->Click();
  // The list begins with the resting position after the click, which is why one is subtracted when
  // the moves are counted.
  std::vector<glm::vec2> stops = {frame->GetAnchoredPosition()};
  float last = 0.0f, longest = 0.0f, first = -1.0f, t = 0.0f;
  while (!Shown(panel->GetRewardPanel) && t < 20.0f) {
    Frames(1);
    t += kFrame;
    // Positions are sampled once a frame and only changes are recorded. `first` is the time from
    // the click to the first move, `longest` the longest wait before any move.
    if (frame->GetAnchoredPosition() != stops.back()) {
      if (first < 0.0f) first = t - last;
      longest = std::max(longest, t - last);
      last = t;
      stops.push_back(frame->GetAnchoredPosition());
    }
  }
  ASSERT_TRUE(Shown(panel->GetRewardPanel));
  int won = -1;
  std::vector<LuckySpinData*> slots = Data().UILuckySkinDatas.ToList();
  for (int i : {0, 2, 3, 5})
    if (slots[static_cast<size_t>(i)]->State.Value() == 1) won = i;
  ASSERT_GE(won, 0);
  // Steps s = 1 .. won + 24 stop on slot s mod 6 when it was open: claimed slots are passed over.
  int expected = 0;
  // For example, a win on slot 2 gives steps 1 to 26. Nine of them fall on claimed slots 1 and 4
  // (five and four times), so 17 moves are expected: four turns of four open slots, and one more.
  for (int step = 1; step <= won + 24; ++step) expected += (step % 6 != 1 && step % 6 != 4);
  EXPECT_EQ(static_cast<int>(stops.size()) - 1, expected);
  auto* at = engine::ui::RectTransform::Find(panel->UILuckySkinItems[static_cast<size_t>(won)]->GetObject());
  EXPECT_EQ(stops.back(), at->GetAnchoredPosition());
  EXPECT_GT(longest, 2.0f * first) << "the highlight slows down onto the slot";
}

TEST_F(PrizeCentreTest, ClosingTheWindowMidSpinOrMidFlightStillPaysTheSpinOnce) {
  for (bool midFlight : {false, true}) {
    SCOPED_TRACE(midFlight ? "closed while the fragments fly" : "closed while the wheel turns");
    // All six slots hold type 3, so the random winner does not matter. From a count of 0 the offer
    // is one fragment, which gives the exact 1.0 checked below.
    SetWheel({3, 3, 3, 3, 3, 3});
    MyUserData::Instance().GetEntityData(3)->Count = 0.0f;
    panel = Open();
    panel->ADBtn->Click();
    if (midFlight) {
      ASSERT_TRUE(RunUntil([this] { return Shown(panel->GetRewardPanel); }, 15.0f));
      panel->ContinueBtn->Click();
      Frames(2);
      EXPECT_TRUE(Homing());
    } else {
      Run(0.5f);
    }
    EXPECT_FLOAT_EQ(Count(3), 0.0f);
    panel->Close();
    Frames(3);
    EXPECT_FALSE(panel);
    EXPECT_FLOAT_EQ(Count(3), 1.0f) << "the decided fragment is paid when the window goes";
    EXPECT_TRUE(MyUserData::Instance().Ledger().Pending().empty());
    // Long enough for a leftover spin or flight to pay a second time if closing had not ended it.
    Run(5.0f);
    EXPECT_FLOAT_EQ(Count(3), 1.0f) << "and only once";
  }
}

TEST_F(PrizeCentreTest, TheRefreshAdRefillsTheWheelUnderItsOwnCodeAndEventAndClosingShowsTheBreak) {
  SetWheel({0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5});
  InterstitialDue();
  panel = Open();
  EXPECT_FALSE(panel->ADBtn->Interactable()) << "every slot won: no spin";
  Events();
  panel->refreshBtn->Click();
  const std::vector<std::string> sent = Events();
  EXPECT_NE(std::find(sent.begin(), sent.end(), "ad_GiftRefresh_complete"), sent.end());
  EXPECT_EQ(std::find(sent.begin(), sent.end(), "ad_GiftSpin_complete"), sent.end());
  EXPECT_EQ(Claimed(), 0);
  EXPECT_TRUE(panel->ADBtn->Interactable());
  EXPECT_TRUE(MyUserData::Instance().Ledger().Pending().empty()) << "a refill pays nothing";
  panel->CloseBtn->Click();
  Run(UIEntityReddemPanel::kSlideTime + 0.3f);
  EXPECT_FALSE(panel);
  EXPECT_EQ(breaks, std::vector<std::string>{"10"}) << "the prize centre's own interstitial";
}

TEST_F(PrizeCentreTest, ABubblePaysItsOfferAndTheLastOfTheDayPaysOneAndEmptiesItsSlot) {
  Data().UIBubbleItemTypes.Delete();
  for (int type : {2, 4, 6}) *Data().UIBubbleItemTypes.AddLast() = type;
  // One bubble is left for the day. The first claim takes the count from 1 to 0 and its slot is
  // still refilled; the second finds 0, so its slot becomes -1 and is hidden.
  Data().BubbleCount.Count = 1;
  panel = Open();
  ASSERT_EQ(panel->UIBubbleItems.size(), 3u);
  UIBubbleItem* first = panel->UIBubbleItems[0].Get();
  ASSERT_TRUE(first && first->ADBtn);
  EXPECT_EQ(first->ADBtn->ADInfo, "16");
  first->ADBtn->Click();
  EXPECT_EQ(Data().BubbleCount.Count.Value(), 0);
  EXPECT_NE(Data().UIBubbleItemTypes.ToList()[0]->Value(), -1) << "refilled while the day's bubbles last";
  // The slot already holds its replacement, so the window has to keep the type that was won: 2,
  // the one stored at the start.
  EXPECT_EQ(panel->entityType, 2);
  Continue();
  EXPECT_FLOAT_EQ(Count(2), 1.0f);

  UIBubbleItem* second = panel->UIBubbleItems[1].Get();
  second->ADBtn->Click();
  EXPECT_EQ(Data().UIBubbleItemTypes.ToList()[1]->Value(), -1) << "the day's bubbles are used up";
  EXPECT_FALSE(second->GetObject().IsActiveSelf());
  EXPECT_FLOAT_EQ(panel->fragCount, 1.0f);
  Continue();
  EXPECT_FLOAT_EQ(Count(4), 1.0f);
  EXPECT_TRUE(MyUserData::Instance().Ledger().Pending().empty());
}

TEST_F(PrizeCentreTest, RedeemingAFullBarFilesAShownRequestOrPaysTheCoinBagOnce) {
  MyUserData::Instance().GetEntityData(5)->Count = 210.0f;  // a watch needs 200
  panel = Open();
  UIEntityItem* watch = panel->UIEntityItems[5].Get();
  ASSERT_TRUE(watch);
  EXPECT_TRUE(Shown(watch->RedeemBtn));
  EXPECT_FALSE(Shown(panel->UIEntityItems[4]->RedeemBtn));
  watch->RedeemBtn->Click();
  Frames(2);
  EXPECT_FLOAT_EQ(Count(5), 10.0f) << "one watch's fragments; the rest stays";
  ASSERT_EQ(Data().CashEntityDatas.Count(), 1);
  const CashEntityData& request = *Data().CashEntityDatas.ToList()[0];
  EXPECT_EQ(request.EntityType.Value(), 5);
  EXPECT_FALSE(request.FirstTime.Value().empty());
  auto* record = dynamic_cast<UIEntityRecord*>(mgr->GetUIByPath(UIEntityRecord::kKey));
  ASSERT_NE(record, nullptr) << "the request is shown";
  EXPECT_EQ(record->Rows(), 1);
  // Only 10 of the 200 fragments are left, so a click on the button must not file a second request
  // or take anything more.
  watch->RedeemBtn->Click();  // no longer full
  EXPECT_EQ(Data().CashEntityDatas.Count(), 1);
  record->Close();
  Frames(2);

  MyUserData::Instance().GetEntityData(PrizeFragments::kCoinBag)->Count = 20.0f;
  // The count was changed directly in the data, so the window is told to refresh its bars before
  // the button is pressed.
  panel->RefreshEntityItem();
  panel->UIEntityItems[PrizeFragments::kCoinBag]->RedeemBtn->Click();
  EXPECT_FLOAT_EQ(Count(PrizeFragments::kCoinBag), 0.0f);
  EXPECT_EQ(Data().CashEntityDatas.Count(), 1) << "the coin bag files no request";
  EXPECT_EQ(Data().CoinNum.Value(), 0) << "paid when the coins land";
  // The condition must hold for as long as the coins fly: the balance stays 0 until they land.
  ASSERT_TRUE(LandIcons([this] { return Data().CoinNum.Value() == 0; }));
  EXPECT_EQ(Data().CoinNum.Value(), PrizeFragments::kCoinBagCoins);
  EXPECT_TRUE(MyUserData::Instance().Ledger().Pending().empty());
}

TEST_F(PrizeCentreTest, TheFirstBalloonPaysWithoutAnAdAtTheGuideLaterOnesAfterTheirAd) {
  center->IsChina = false;
  // 0 means the first balloon has not been taken, which gives the free get button with neither an
  // ad nor a way to close.
  Data().GuideData.Guide_Balloon = 0;
  UIBalloonBoxPanel* box = UIBalloonBoxPanel::OpenPanel();
  ASSERT_NE(box, nullptr);
  Frames(1);
  EXPECT_GE(gameMain->PauseCount(), 1);
  EXPECT_TRUE(Shown(box->GetBtn));
  EXPECT_FALSE(Shown(box->ADBtn));
  EXPECT_FALSE(Shown(box->CloseBtn));
  Run(0.5f);
  auto* guide = dynamic_cast<UIGuidePanel*>(mgr->GetUIByPath(UIResourcePath::UIGuidePanel));
  ASSERT_NE(guide, nullptr) << "the guide points at the get button";
  EXPECT_EQ(guide->StepName(), UIBalloonBoxPanel::kGuideStep);
  EXPECT_EQ(guide->curData.pos, &box->GetBtn->GetObject());
  // Type and amount are copied now because `box` is a plain pointer and the window closes itself
  // after paying.
  const int type = box->entityType;
  const float offered = box->fragCount;
  // Calls the action behind the guide's mask, as a tap on the highlighted button would. The guide
  // flag is set at once, while the fragments arrive only when the icons land.
  guide->curData.maskBtnAction();
  guide->Close();
  EXPECT_EQ(Data().GuideData.Guide_Balloon.Value(), 1);
  EXPECT_FLOAT_EQ(Count(type), 0.0f);
  ASSERT_TRUE(LandIcons([&] { return Count(type) == 0.0f; }));
  EXPECT_FLOAT_EQ(Count(type), offered);
  Run(0.5f);
  EXPECT_FALSE(IsOpen(UIBalloonBoxPanel::kKey));

  InterstitialDue();
  // The flag is 1 by now, so the same call gives the later form: an ad button and a close button,
  // without the free one.
  box = UIBalloonBoxPanel::OpenPanel();
  Frames(1);
  EXPECT_TRUE(Shown(box->ADBtn));
  EXPECT_EQ(box->ADBtn->ADInfo, "17");
  EXPECT_FALSE(Shown(box->GetBtn));
  box->CloseBtn->Click();
  Run(0.5f);
  EXPECT_FALSE(IsOpen(UIBalloonBoxPanel::kKey));
  EXPECT_TRUE(MyUserData::Instance().Ledger().Pending().empty()) << "closing pays nothing";
  EXPECT_EQ(breaks, std::vector<std::string>{"08"}) << "the balloon box's break";
  EXPECT_EQ(gameMain->PauseCount(), 0);
}

}  // namespace
