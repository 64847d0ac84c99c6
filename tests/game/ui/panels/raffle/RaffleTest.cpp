// The raffle: periods end once and only when their time is up (a clock set back included), a
// win is a ledger entry, a waiting win and a record in one transaction, records keep the last 20,
// a missing prize row never crashes; the window shows each waiting win once and pays it once
// through the icons; the carousel ignores arrows while its views move and copes with no centre.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/WallClock.h"
#include "game/data/PaymentLedger.h"
#include "game/data/records/LuckyDrawPoolData.h"
#include "game/data/records/RaffleAwardWait.h"
#include "game/ui/framework/ScaleButton.h"
#include "game/ui/panels/raffle/RaffleDraws.h"
#include "game/ui/panels/raffle/RaffleSlider.h"
#include "game/ui/panels/raffle/RaffleSliderItem.h"
#include "game/ui/panels/raffle/RaffleWindows.h"
#include "game/ui/panels/raffle/UIRafflePanel.h"
#include "tests/game/ui/panels/rewards/RewardFixture.h"

namespace {

class RaffleTest : public RewardFixture {
 protected:
  void SetUp() override {
    RewardFixture::SetUp();
    auto manual = std::make_unique<engine::ManualWallClock>(*engine::DateTime::Parse("12/24/2026 10:00:00"));
    clock = manual.get();
    scene.SetClock(std::move(manual));
    RegisterRaffleWindows();
    main = OpenMainScreen();
  }

  static PlayerData& Data() { return *MyUserData::Instance().playerData; }
  engine::DateTime Now() const { return clock->Now(); }
  void Advance(double seconds) { clock->Set(clock->Now().AddSeconds(seconds)); }
  void Run(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) Frames(1);
  }
  void LandAll() {
    RunUntil([this] { return !AnyInFlight(); }, 8.0f);
  }

  LuckyDrawPoolData& Hourly() {
    RaffleDraws::EnsurePool(scene.GetRandom(), Now());
    LuckyDrawPoolData* d = RaffleDraws::Draw(0);
    EXPECT_NE(d, nullptr);
    return *d;
  }
  // Six codes at 1/6 a code: a sure win.
  void HoldSureWin(LuckyDrawPoolData& draw) {
    draw.Ratio = 1.0f / 6.0f;
    draw.AwardType = 0;
    draw.AwardCount = 500;
    draw.Name = "金币";
    for (int i = 0; i < RaffleDraws::kMaxCodes; ++i)
      ASSERT_FALSE(RaffleDraws::AddCode(draw, scene.GetRandom(), Now()).empty());
    EXPECT_TRUE(RaffleDraws::AddCode(draw, scene.GetRandom(), Now()).empty()) << "a seventh code";
  }
  int Settlements(LuckyDrawPoolData& draw, double step, int steps) {
    int n = 0;
    for (int i = 0; i < steps; ++i, Advance(step))
      if (RaffleDraws::Settle(draw, scene.GetRandom(), Now())) ++n;
    return n;
  }

  engine::ManualWallClock* clock = nullptr;
  UIMainPanel* main = nullptr;
};

TEST_F(RaffleTest, APeriodEndsOnceAndNeverEarlyWhateverTheClockDoes) {
  LuckyDrawPoolData& draw = Hourly();
  const std::string start = draw.Time.Value();
  EXPECT_FLOAT_EQ(RaffleDraws::CountDown(draw, Now()), 9 * 60) << "the first hourly draw is 9 minutes away";
  EXPECT_FALSE(RaffleDraws::Settle(draw, scene.GetRandom(), Now()));

  // Set back two days: the elapsed time is 0, not negative; nothing ends or moves back.
  Advance(-2 * 86400.0);
  EXPECT_FLOAT_EQ(RaffleDraws::CountDown(draw, Now()), 3600);
  EXPECT_EQ(Settlements(draw, 60.0, 30), 0);
  EXPECT_EQ(draw.Time.Value(), start);

  // Back to the right time and past the end, then many frames' worth of checks: one settlement.
  clock->Set(*engine::DateTime::Parse("12/24/2026 10:09:00"));
  EXPECT_EQ(Settlements(draw, 0.5, 40), 1);
  EXPECT_EQ(draw.Time.Value(), "12/24/2026 10:09:00");
  // The clock set back across the settlement: the new period does not end again early.
  clock->Set(*engine::DateTime::Parse("12/24/2026 10:00:00"));
  EXPECT_EQ(Settlements(draw, 60.0, 60), 0);
}

TEST_F(RaffleTest, APeriodReopenedHoursLaterStartsOnTheHourGridWithAGeneratedLastCode) {
  LuckyDrawPoolData& draw = Hourly();
  const engine::DateTime start = *engine::DateTime::Parse(draw.Time.Value());
  ASSERT_FALSE(RaffleDraws::AddCode(draw, scene.GetRandom(), Now()).empty());
  clock->Set(start.AddSeconds(3 * 3600 + 20 * 60));
  ASSERT_TRUE(RaffleDraws::Settle(draw, scene.GetRandom(), Now()));
  const engine::DateTime next = *engine::DateTime::Parse(draw.Time.Value());
  EXPECT_EQ(next, start.AddSeconds(3 * 3600));
  EXPECT_FLOAT_EQ(RaffleDraws::CountDown(draw, Now()), 40 * 60);
  EXPECT_EQ(Data().luckyDrawDatas.Count(), 0) << "the entry leaves, won or lost";
  const engine::DateTime dated = next.AddSeconds(-3600);
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%04d%02d%02d", dated.Year(), dated.Month(), dated.Day());
  // Whole periods were missed: the last code is a generated one dated an hour before the new start.
  EXPECT_EQ(RaffleDraws::LastCode(0).rfind(prefix, 0), 0u) << RaffleDraws::LastCode(0);
}

TEST_F(RaffleTest, AWinIsALedgerEntryAWaitingWinAndARecordAndIsPaidOnce) {
  LuckyDrawPoolData& draw = Hourly();
  HoldSureWin(draw);
  const int coins = Data().CoinNum.Value();
  Advance(3600);
  bool won = false;
  ASSERT_TRUE(RaffleDraws::Settle(draw, scene.GetRandom(), Now(), &won));
  ASSERT_TRUE(won);
  const std::vector<Payment> pending = MyUserData::Instance().Ledger().Pending();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].kind, PaymentKind::Coin);
  EXPECT_EQ(pending[0].amount, 500.0);
  RaffleAwardWait* wait = RaffleDraws::FirstWaiting();
  ASSERT_NE(wait, nullptr);
  EXPECT_EQ(wait->PaymentId.Value(), pending[0].id);
  EXPECT_EQ(wait->AwardCode.Value(), RaffleDraws::LastCode(0));
  EXPECT_EQ(Data().RaffleRecodeDatas.Count(), 1);
  EXPECT_EQ(Data().CoinNum.Value(), coins) << "nothing paid before the icons land";

  // The window shows it at opening; claiming flies the coins, which settle the entry once.
  UIRafflePanel* panel = UIRafflePanel::OpenPanel();
  ASSERT_NE(panel, nullptr);
  Run(0.8f);
  ASSERT_TRUE(panel->AwardPanelisOpen);
  EXPECT_TRUE(panel->GetAwardPanel.Get()->IsActiveInHierarchy());
  panel->ClaimAward();
  panel->ClaimAward();  // a second press while it closes
  LandAll();
  Run(0.5f);
  EXPECT_EQ(Data().CoinNum.Value(), coins + 500);
  EXPECT_TRUE(MyUserData::Instance().Ledger().Pending().empty());
  EXPECT_EQ(RaffleDraws::FirstWaiting(), nullptr);
  EXPECT_FALSE(panel->AwardPanelisOpen);
}

TEST_F(RaffleTest, ThePrizeWindowShowsEachWaitingWinOnceAndTheRecordsKeepTheLastTwenty) {
  LuckyDrawPoolData& draw = Hourly();
  for (int i = 0; i < 21; ++i) {
    SCOPED_TRACE(i);
    HoldSureWin(draw);
    Advance(3600);
    bool won = false;
    ASSERT_TRUE(RaffleDraws::Settle(draw, scene.GetRandom(), Now(), &won));
    ASSERT_TRUE(won);
  }
  EXPECT_EQ(Data().RaffleRecodeDatas.Count(), RaffleDraws::kMaxRecords) << "the 21st win drops the oldest";
  EXPECT_EQ(Data().RaffleAwardWaits.Count(), 21);
  const int coins = Data().CoinNum.Value();
  UIRafflePanel* panel = UIRafflePanel::OpenPanel();
  ASSERT_NE(panel, nullptr);
  Run(0.8f);
  int shown = 0;
  while (panel->AwardPanelisOpen && shown < 30) {
    ++shown;
    panel->ClaimAward();
    Run(0.5f);
  }
  LandAll();
  EXPECT_EQ(shown, 21) << "one after the other, each once";
  EXPECT_EQ(Data().CoinNum.Value(), coins + 21 * 500);
  EXPECT_TRUE(MyUserData::Instance().Ledger().Pending().empty());
}

TEST_F(RaffleTest, AMissingPrizeRowKeepsThePrizeOrSkipsThePeriod) {
  LuckyDrawPoolData& draw = Hourly();
  const int type = draw.AwardType.Value(), count = draw.AwardCount.Value();
  const std::string name = draw.Name.Value();
  GameConfigMgr::WeightConfig->RaffleOneHourData.clear();
  ASSERT_EQ(GameConfigMgr::WeightConfig->GetRaffleItemAwardData(0, 0.0f), nullptr);
  Advance(3600);
  ASSERT_TRUE(RaffleDraws::Settle(draw, scene.GetRandom(), Now()));
  EXPECT_EQ(draw.AwardType.Value(), type);
  EXPECT_EQ(draw.AwardCount.Value(), count);
  EXPECT_EQ(draw.Name.Value(), name);

  // Draws made without any prize row take no codes, and the window opens on them.
  Data().LuckyDrawPool.Delete();
  GameConfigMgr::WeightConfig->RaffleThreeHourData.clear();
  GameConfigMgr::WeightConfig->RaffleOneDayRealEntityData.clear();
  GameConfigMgr::WeightConfig->RaffleOneWeekRealEntityData.clear();
  UIRafflePanel* panel = UIRafflePanel::OpenPanel();
  ASSERT_NE(panel, nullptr);
  Run(1.0f);
  EXPECT_EQ(Data().LuckyDrawPool.Count(), 4);
  EXPECT_FALSE(panel->hasCode);
  EXPECT_FALSE(panel->ADBtn.Get()->Interactable());
}

TEST_F(RaffleTest, TheCarouselIgnoresArrowsWhileItMovesAndCopesWithNoCentre) {
  UIRafflePanel* panel = UIRafflePanel::OpenPanel();
  ASSERT_NE(panel, nullptr);
  Run(0.8f);
  RaffleSlider* slider = panel->slider.Get();
  ASSERT_NE(slider, nullptr);
  ASSERT_EQ(panel->selectLuckyDrawPoolData->Type.Value(), 2) << "the daily draw starts in the centre";
  slider->MoveRight();
  EXPECT_TRUE(slider->Moving());
  slider->MoveRight();  // ignored: the views still move
  slider->MoveLeft();   // ignored too
  Run(0.4f);
  EXPECT_FALSE(slider->Moving());
  EXPECT_EQ(panel->selectLuckyDrawPoolData->Type.Value(), 1);
  int centres = 0;
  for (auto& ref : slider->sliderItems) centres += ref.Get()->Index() == 2;
  EXPECT_EQ(centres, 1);

  // No view in the centre (a view caught between slots): the selection stays as it was.
  for (auto& ref : slider->sliderItems)
    if (ref.Get()->Index() == 2) ref.Get()->index = 1;
  EXPECT_EQ(slider->GetCenterItem(), nullptr);
  panel->SetPanelData();
  EXPECT_EQ(panel->selectLuckyDrawPoolData->Type.Value(), 1);
}

TEST_F(RaffleTest, CodesOfOnePeriodRiseAndCarryTheDay) {
  LuckyDrawPoolData& draw = Hourly();
  std::vector<std::string> codes;
  for (int i = 0; i < RaffleDraws::kMaxCodes; ++i)
    codes.push_back(RaffleDraws::AddCode(draw, scene.GetRandom(), Now()));
  for (size_t i = 0; i < codes.size(); ++i) {
    ASSERT_EQ(codes[i].size(), 12u) << codes[i];
    EXPECT_EQ(codes[i].substr(0, 8), "20261224");
    if (i > 0) {
      EXPECT_GE(std::stoi(codes[i].substr(8)), std::stoi(codes[i - 1].substr(8)));
    }
  }
  EXPECT_FALSE(RaffleDraws::TakesCode(draw));
}

}  // namespace
