/*
 * Feeds small hand-written award tables into a WeightConfig and checks which entry its lookups and
 * weighted draws give back. The fixture hands the table a generator with a fixed starting value,
 * so draws repeat from run to run. A test fills the lists it needs and then calls the getters with
 * a ratio, a kind or a board number. Lists with a single positive weight make a draw certain,
 * while mixed weights are judged by counting many draws against a tolerance.
 */
#include "game/config/WeightConfig.h"

#include <gtest/gtest.h>

#include <map>

namespace {
AwardWeight Band(float min, float max, std::vector<std::pair<float, int>> rows) {
  AwardWeight band;
  band.Min = min;
  band.Max = max;
  for (auto [count, weight] : rows) band.AAA.push_back(AwardData{count, weight, 0});
  return band;
}

class WeightConfigTest : public ::testing::Test {
 protected:
  void SetUp() override { table.SetRandom(&random); }
  // Declared before the table, which is given its address, so the table is destroyed first and its
  // pointer never outlives the generator.
  engine::Random random{1234};
  WeightConfig table;
};
}  // namespace

TEST_F(WeightConfigTest, BandLookupClampsTheRatioAndFallsBackToZero) {
  // Max is exclusive here: 0.5 belongs to the second band and gives 20. Ratios from 1.0 up are cut
  // to 0.99, so 1.0 and 7.0 also give 20 and the third band with its 99 is out of reach. 0.05 lies
  // below the first Min and gives 0.
  table.CompositeCoinDatas = {Band(0.1f, 0.5f, {{10, 1}}), Band(0.5f, 1.0f, {{20, 1}}), Band(1.0f, 2.0f, {{99, 1}})};
  struct Case {
    float num;
    float expected;
  } cases[] = {{0.05f, 0}, {0.1f, 10}, {0.49f, 10}, {0.5f, 20}, {0.99f, 20}, {1.0f, 20}, {7.0f, 20}};
  for (const Case& c : cases) EXPECT_EQ(table.GetCoinCount(c.num), c.expected) << c.num;
}

TEST_F(WeightConfigTest, BandWithoutWeightsOrTopBandShortOfRatioGivesZero) {
  // The ratio 0.2 does find the first band, but its weights sum to 0, so there is no row to draw
  // and the count is 0.
  table.BigDiceCompositeCoinDatas = {Band(0.0f, 0.5f, {{10, 0}, {20, 0}}), Band(0.5f, 0.99f, {{30, 1}})};
  EXPECT_EQ(table.GetBigCoinCount(0.2f), 0.0f);
  // 0.99 is not below Max 0.99: a top band must reach past 0.99.
  EXPECT_EQ(table.GetBigCoinCount(1.5f), 0.0f);
}

TEST_F(WeightConfigTest, WeightedDrawFollowsTheWeights) {
  // Weights 1, 3 and 0 sum to 4, so the expected shares are 1/4, 3/4 and nothing. Over 4000 draws
  // the standard deviation of a share is about 0.007, which leaves the 0.03 tolerance more than
  // four deviations wide.
  table.CardCoinWeights = {Band(0.0f, 1.0f, {{1, 1}, {2, 3}, {3, 0}})};
  std::map<float, int> counts;
  for (int i = 0; i < 4000; ++i) ++counts[table.GetCardCoinCount(0.5f)];
  EXPECT_EQ(counts.count(3.0f), 0u);
  EXPECT_NEAR(counts[1.0f] / 4000.0, 0.25, 0.03);
  EXPECT_NEAR(counts[2.0f] / 4000.0, 0.75, 0.03);
}

TEST_F(WeightConfigTest, CardAndRewardKindsGetExactlyTheirWeightShare) {
  std::map<int, int> cards;
  table.CardAwardTypeData = {1, 1, 0};
  for (int i = 0; i < 2000; ++i) ++cards[table.GetCardType()];
  EXPECT_NEAR(cards[0] / 2000.0, 0.5, 0.05);
  EXPECT_NEAR(cards[1] / 2000.0, 0.5, 0.05);

  table.BigDiceAwardWeightData = {0, 1, 1, 0};
  std::map<int, int> kinds;
  for (int i = 0; i < 2000; ++i) ++kinds[table.GetBigCubeAwardType()];
  EXPECT_EQ(kinds[0], 0);  // no coin weight, never coins
  EXPECT_NEAR(kinds[1] / 2000.0, 0.5, 0.05);
  EXPECT_NEAR(kinds[2] / 2000.0, 0.5, 0.05);

  // With no weight at all the result is index 0, the same value a real draw of the first kind
  // gives, so a caller cannot tell the two apart.
  table.BigDiceAwardWeightData = {0, 0, 0, 0};
  EXPECT_EQ(table.GetBigCubeAwardType(), 0);
  table.CardAwardTypeData = {0, 0, 0};
  EXPECT_EQ(table.GetCardType(), 0);
}

TEST_F(WeightConfigTest, CardDataPicksTheListByType) {
  table.CardCoinWeights = {Band(0.0f, 1.0f, {{300, 1}})};
  table.CardCashWeights = {Band(0.0f, 1.0f, {{5, 1}})};
  CardData coin = table.GetCardData(0, 0.2f);
  EXPECT_EQ(coin.CardType, 0);
  EXPECT_EQ(coin.Count, 300.0f);
  // The argument picks the list, but the returned CardType is a different numbering: argument 1
  // reads the cash list and comes back as 4.
  CardData cash = table.GetCardData(1, 0.2f);
  EXPECT_EQ(cash.CardType, 4);
  EXPECT_EQ(cash.Count, 5.0f);
}

TEST_F(WeightConfigTest, CubeNumberStaysWithinWhatTheBoardReached) {
  // Four equal weights. A board at 2 leaves the rows for 1 and 2 eligible; a board at 40 leaves
  // all four, including 6.
  table.BornCubeWeights = {{1, 10, 0}, {2, 10, 0}, {3, 10, 0}, {6, 10, 0}};
  for (int i = 0; i < 200; ++i) {
    const int low = table.GetCubeNumber(2);
    EXPECT_TRUE(low == 1 || low == 2) << low;
  }
  // A board above every table number is capped at the table's highest number.
  bool sawSix = false;
  for (int i = 0; i < 400; ++i) {
    const int n = table.GetCubeNumber(40);
    EXPECT_TRUE(n == 1 || n == 2 || n == 3 || n == 6) << n;
    sawSix = sawSix || n == 6;
  }
  EXPECT_TRUE(sawSix);
  EXPECT_EQ(table.GetCubeNumber(0), 2);  // nothing eligible
  table.BornCubeWeights.clear();
  EXPECT_EQ(table.GetCubeNumber(5), 2);
}

TEST_F(WeightConfigTest, EntityFragTypeByMiniGame) {
  // Game 0 draws from the balloon list, whose one weighted row holds 4. Numbers that stand for no
  // game, such as 9 and -1, give 0 instead of failing.
  table.BalloonAwardWeight = {{4, 1, 0}};
  table.SpinGetAwardWeight = {{7, 0, 0}};
  EXPECT_EQ(table.GetEntityFragType(0), 4);
  EXPECT_EQ(table.GetEntityFragType(3), 0);  // weights sum to 0
  EXPECT_EQ(table.GetEntityFragType(9), 0);
  EXPECT_EQ(table.GetEntityFragType(-1), 0);
}

TEST_F(WeightConfigTest, RaffleBandsIncludeBothEnds) {
  RaffleAwardData low;
  low.Min = 0.0f;
  low.Max = 0.5f;
  low.AAA.push_back(RaffleItemAwardData{0, 100, 1, 0.0f, "low", 0});
  RaffleAwardData high;
  high.Min = 0.6f;
  high.Max = 0.9f;
  high.AAA.push_back(RaffleItemAwardData{4, 5, 1, 0.0f, "high", 0});
  RaffleAwardData empty;
  empty.Min = 0.9f;
  empty.Max = 1.0f;
  empty.AAA.push_back(RaffleItemAwardData{4, 5, 0, 0.0f, "none", 0});
  // The list order matters where bands touch: 0.9 is both the Max of the second band and the Min
  // of the third, and the earlier one wins, giving "high" and not the null of the zero-weight
  // band.
  table.RaffleThreeHourData = {low, high, empty};

  ASSERT_TRUE(table.GetRaffleItemAwardData(1, 0.5f));
  EXPECT_EQ(table.GetRaffleItemAwardData(1, 0.5f)->Name, "low");
  EXPECT_EQ(table.GetRaffleItemAwardData(1, 0.9f)->Name, "high");
  EXPECT_EQ(table.GetRaffleItemAwardData(1, 0.55f), nullptr);  // between bands
  EXPECT_EQ(table.GetRaffleItemAwardData(1, 3.0f), nullptr);   // 0.99 lands in the zero-weight band
  EXPECT_EQ(table.GetRaffleItemAwardData(7, 0.1f), nullptr);
  EXPECT_EQ(table.GetRaffleItemAwardData(0, 0.1f), nullptr);  // empty list
}

TEST_F(WeightConfigTest, ScratchCardProbabilityByBand) {
  table.ScratchCardGets = {{0.0f, 0.5f, 0.6f, 0}, {0.5f, 1.0f, 0.1f, 0}};
  EXPECT_FLOAT_EQ(table.GetScratchCardProbability(0.2f), 0.6f);
  // A ratio equal to the last Max still gets that band's probability; one below the first Min gets
  // 0.
  EXPECT_FLOAT_EQ(table.GetScratchCardProbability(1.0f), 0.1f);
  EXPECT_FLOAT_EQ(table.GetScratchCardProbability(-0.1f), 0.0f);
}
