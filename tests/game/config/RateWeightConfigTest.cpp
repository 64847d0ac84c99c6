/*
 * Checks which rate RateWeightConfig draws and when it falls back to 1. The lists are filled in
 * code, and none has more than one entry of positive weight per draw, so the results do not depend
 * on the seed.
 */
#include "game/config/RateWeightConfig.h"

#include <gtest/gtest.h>

namespace {
ItemRateWeightData Row(float number, std::vector<std::pair<float, int>> rates) {
  ItemRateWeightData row;
  row.Number = number;
  for (auto [rate, weight] : rates) row.AAA.push_back(RateWeightData{rate, weight, 0});
  return row;
}
}  // namespace

TEST(RateWeightConfigTest, FirstRowServingTheNumberWithDrawableWeights) {
  engine::Random random(7);
  RateWeightConfig table;
  table.SetRandom(&random);
  // A row serves numbers up to its Number. 11 and 18 belong to the second row, but its weights sum
  // to 0, so they move on to the third and get 8; 31 is past the last row and gets 1.
  table.DiaRateWeightDatas = {Row(10, {{2, 1}}), Row(18, {{5, 0}}), Row(30, {{8, 1}})};
  struct Case {
    int number;
    float rate;
  } cases[] = {{3, 2}, {10, 2}, {11, 8}, {18, 8}, {30, 8}, {31, 1}};
  for (const Case& c : cases) EXPECT_EQ(table.GetNewCubeDiaRate(c.number), c.rate) << c.number;
  EXPECT_EQ(table.GetBigCubeCoinRate(5), 1.0f);  // empty list
}

TEST(RateWeightConfigTest, SecondModeRatesFallBackToOne) {
  engine::Random random(7);
  RateWeightConfig table;
  table.SetRandom(&random);
  table.CashOutRateCoinWeightDatas = {{1.5f, 1, 0}};
  table.CashOutRateDiaWeightDatas = {{2.0f, 0, 0}};
  EXPECT_EQ(table.GetCushCubeCoinRate(), 1.5f);
  EXPECT_EQ(table.GetCushCubeDiaRate(), 1.0f);
}
