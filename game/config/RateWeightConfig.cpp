/*
 * Binds the seven multiplier lists and draws weighted multipliers from them. The getters choose a
 * list; RateByNumber first finds a row for the cube number and draws inside it, while Draw uses
 * the whole list. Both give 1 when no draw is possible.
 */
#include "game/config/RateWeightConfig.h"

const ConfigSchema<RateWeightConfig>& RateWeightConfig::Bind() {
  using namespace configbind;
  using R = RateWeightConfig;
  // TableChecker reports problems under these same list names, so a rename has to be made in both
  // places.
  static const ConfigSchema<RateWeightConfig> schema{
      List("DiaRateWeight", "ItemRateWeight", &R::DiaRateWeightDatas),
      List("CompositeCoinRateWeight", "ItemRateWeight", &R::CompositeCoinRateWeightDatas),
      List("CompositeCashRateWeight", "ItemRateWeight", &R::CompositeCashRateWeightDatas),
      List("CompositeAmazonRateWeight", "ItemRateWeight", &R::CompositeAmazonRateWeightDatas),
      List("AmazonBubbleRateWeight", "ItemRateWeight", &R::AmazonBubbleRateWeight),
      List("CashOutRateCoinWeight", "RateWeight", &R::CashOutRateCoinWeightDatas),
      List("CashOutRateDiaWeight", "RateWeight", &R::CashOutRateDiaWeightDatas)};
  return schema;
}

float RateWeightConfig::RateByNumber(const std::vector<ItemRateWeightData>& rows, int number) const {
  for (const ItemRateWeightData& row : rows) {
    // Row order matters: with rows 4, 8 and 16, number 5 skips 4 and draws from 8. A row that
    // allows no draw hands the number on to the next row.
    if (row.Number < static_cast<float>(number)) continue;
    WeightedPick pick = WeightedDraw(row.AAA, GetRandom());
    if (pick) return row.AAA[static_cast<size_t>(pick.index)].Rate;
  }
  return 1.0f;
}

float RateWeightConfig::Draw(const std::vector<RateWeightData>& rows) const {
  WeightedPick pick = WeightedDraw(rows, GetRandom());
  return pick ? rows[static_cast<size_t>(pick.index)].Rate : 1.0f;
}
