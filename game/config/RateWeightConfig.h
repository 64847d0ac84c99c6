#pragma once
// Weighted multipliers of the reward panels, per cube number.
#include <vector>

#include "game/config/TableRows.h"

class RateWeightConfig : public RandomUser {
 public:
  static constexpr const char* kXmlRoot = "RateWeightConfig";
  static constexpr const char* kCfgPath = "Assets/Resources/Config/XmlConfig/Default/RateWeightConfig.xml";
  static const ConfigSchema<RateWeightConfig>& Bind();

  std::vector<ItemRateWeightData> DiaRateWeightDatas;
  std::vector<ItemRateWeightData> CompositeCoinRateWeightDatas;
  std::vector<ItemRateWeightData> CompositeCashRateWeightDatas;
  std::vector<ItemRateWeightData> CompositeAmazonRateWeightDatas;
  std::vector<ItemRateWeightData> AmazonBubbleRateWeight;
  std::vector<RateWeightData> CashOutRateCoinWeightDatas;
  std::vector<RateWeightData> CashOutRateDiaWeightDatas;

  // Multiplier for a cube number: the first row with "Number" >= number whose weights allow a
  // draw; 1 when there is none.
  float GetNewCubeDiaRate(int number) const { return RateByNumber(DiaRateWeightDatas, number); }
  float GetBigCubeDollarRate(int number) const { return RateByNumber(CompositeCashRateWeightDatas, number); }
  float GetBigCubeAmazonRate(int number) const { return RateByNumber(CompositeAmazonRateWeightDatas, number); }
  float GetBubbleAmazonRate(int number) const { return RateByNumber(AmazonBubbleRateWeight, number); }
  float GetBigCubeCoinRate(int number) const { return RateByNumber(CompositeCoinRateWeightDatas, number); }
  // Second-mode multipliers of the coin/dollar/gift-card panels and of the gem panel; 1 when none.
  float GetCushCubeCoinRate() const { return Draw(CashOutRateCoinWeightDatas); }
  float GetCushCubeDiaRate() const { return Draw(CashOutRateDiaWeightDatas); }

 private:
  float RateByNumber(const std::vector<ItemRateWeightData>& rows, int number) const;
  float Draw(const std::vector<RateWeightData>& rows) const;
};
