#pragma once
// Weighted reward amounts and kinds. Band lookups take a balance ratio (a balance divided by the
// threshold the player is heading for) so that rewards change as the player nears it.
#include <string>
#include <vector>

#include "game/config/TableRows.h"

struct BigDiceAwardWeight {
  int Coin = 0;
  int Cash = 0;
  int Amazon = 0;
  int SourceLine = 0;
  static const ConfigSchema<BigDiceAwardWeight>& Bind();
};

struct CardAwardWeight {
  int Coin = 0;
  int Cash = 0;
  int SourceLine = 0;
  static const ConfigSchema<CardAwardWeight>& Bind();
};

struct LauncherBoxWeightData {
  int Min = 0;
  int Max = 0;
  int SourceLine = 0;
  static const ConfigSchema<LauncherBoxWeightData>& Bind();
};

// A band [Min, Max) of balance ratios and the chance that a scratch card pays in it.
struct ScratchCardGet {
  float Min = 0.0f;
  float Max = 0.0f;
  float Probability = 0.0f;
  int SourceLine = 0;
  static const ConfigSchema<ScratchCardGet>& Bind();
};

// A card of the card pick. CardType: 0 coins, 1 gems, 2 skin fragments, 3 stars, 4 dollars.
struct CardData {
  float Count = 0.0f;
  int Weight = 0;
  int CardType = 0;
};

class WeightConfig : public RandomUser {
 public:
  static constexpr const char* kXmlRoot = "WeightConfig";
  static constexpr const char* kCfgPath = "Assets/Resources/Config/XmlConfig/Default/WeightConfig.xml";
  static const ConfigSchema<WeightConfig>& Bind();

  std::vector<AwardWeight> CompositeCoinDatas;
  std::vector<AwardWeight> BigDiceCompositeCoinDatas;
  std::vector<AwardWeight> BigDiceCompositeDollarDatas;
  std::vector<AwardWeight> BigDiceCompositeAmazons;
  BigDiceAwardWeight BigDiceAwardWeightData;
  std::vector<AwardWeight> AmazonBubbleWeightDatas;
  CardAwardWeight CardAwardTypeData;
  std::vector<AwardWeight> CardCoinWeights;
  std::vector<AwardWeight> CardCashWeights;
  LauncherBoxWeightData LauncherBoxWeight;
  std::vector<AwardData> BornCubeWeights;
  std::vector<AwardWeight> ScratchCardWeights;
  std::vector<ScratchCardGet> ScratchCardGets;
  std::vector<AwardWeight> Bubble50000GoldWeights;
  std::vector<EntityFragData> BalloonAwardWeight;
  std::vector<EntityFragData> BubbleAwardWeight;
  std::vector<EntityFragData> SpinAwardWeight;
  std::vector<EntityFragData> SpinGetAwardWeight;
  std::vector<RaffleAwardData> RaffleOneHourData;
  std::vector<RaffleAwardData> RaffleThreeHourData;
  std::vector<RaffleAwardData> RaffleOneDayRealEntityData;
  std::vector<RaffleAwardData> RaffleOneWeekRealEntityData;

  // Band lookups: a ratio of 1 or more counts as 0.99; 0 when no band holds the ratio or its
  // weights sum to 0.
  float GetCoinCount(float num) const { return BandCount(CompositeCoinDatas, num); }
  float GetBigCoinCount(float num) const { return BandCount(BigDiceCompositeCoinDatas, num); }
  float GetBigDollarCount(float num) const { return BandCount(BigDiceCompositeDollarDatas, num); }
  float GetBigAmazonCount(float num) const { return BandCount(BigDiceCompositeAmazons, num); }
  float GetBubbleAmazonCount(float num) const { return BandCount(AmazonBubbleWeightDatas, num); }
  float GetScratchCardDollardsCount(float num) const { return BandCount(ScratchCardWeights, num); }
  float GetCardCoinCount(float num) const { return BandCount(CardCoinWeights, num); }
  float GetCardCashCount(float num) const { return BandCount(CardCashWeights, num); }
  float Get50000GoldCount(float num) const { return BandCount(Bubble50000GoldWeights, num); }

  // Chance in [0, 1] that a scratch card pays at this ratio; 0 outside every band.
  float GetScratchCardProbability(float num) const;
  // 0 coin card, 1 cash card, drawn by the "CardAwardWeight" weights.
  int GetCardType() const;
  CardData GetCardData(int type, float num) const;
  // 0 coins, 1 dollars, 2 gift card, drawn by the "BigDiceAwardWeight" weights.
  int GetBigCubeAwardType() const;
  // Number of a newly launched cube, given the highest number on the board; 2 when no row fits.
  int GetCubeNumber(int number) const;
  // Prize type for 0 balloons, 1 gift bubbles, 2 wheel slots, 3 wheel wins; 0 on a bad type.
  int GetEntityFragType(int miniGameType) const;
  // Prize of draw type 0 hourly, 1 three-hourly, 2 daily, 3 weekly; null when none applies.
  const RaffleItemAwardData* GetRaffleItemAwardData(int type, float rate) const;

  // The band a ratio falls in (ratio clamped to 0.99), or null.
  static const AwardWeight* FindBand(const std::vector<AwardWeight>& bands, float num);
  const std::vector<RaffleAwardData>* RaffleList(int type) const;
  const std::vector<EntityFragData>* EntityFragList(int miniGameType) const;

 private:
  float BandCount(const std::vector<AwardWeight>& bands, float num) const;
};
