/*
 * Maps the weight table to its config and answers the game's reward questions from it. Ratio
 * lookups clamp their input, find the band holding it, then return a fixed value or make a
 * weighted draw among the band's rows. Other draws pick a kind by its weight, or a row from a flat
 * list. All draws take numbers from GetRandom, so the order and number of calls shape a replayed
 * sequence. Empty or unmatched data yields a fallback value instead of an exception.
 */
#include "game/config/WeightConfig.h"

#include "engine/scene/Log.h"

namespace {
constexpr const char* kTag = "CONFIG";
// Bands exclude their Max, so a ratio of 1 would miss a last band ending at 1; 1.0 and 3.5 both
// become 0.99. Negative ratios pass through unchanged and match only a band reaching below zero.
float ClampRatio(float num) { return num >= 1.0f ? 0.99f : num; }
}  // namespace

const ConfigSchema<BigDiceAwardWeight>& BigDiceAwardWeight::Bind() {
  using namespace configbind;
  static const ConfigSchema<BigDiceAwardWeight> schema{
      Attr("Coin", &BigDiceAwardWeight::Coin), Attr("Cash", &BigDiceAwardWeight::Cash),
      Attr("Amazon", &BigDiceAwardWeight::Amazon), RecordLine(&BigDiceAwardWeight::SourceLine)};
  return schema;
}

const ConfigSchema<CardAwardWeight>& CardAwardWeight::Bind() {
  using namespace configbind;
  static const ConfigSchema<CardAwardWeight> schema{Attr("Coin", &CardAwardWeight::Coin),
                                                    Attr("Cash", &CardAwardWeight::Cash),
                                                    RecordLine(&CardAwardWeight::SourceLine)};
  return schema;
}

const ConfigSchema<LauncherBoxWeightData>& LauncherBoxWeightData::Bind() {
  using namespace configbind;
  static const ConfigSchema<LauncherBoxWeightData> schema{Attr("Min", &LauncherBoxWeightData::Min),
                                                          Attr("Max", &LauncherBoxWeightData::Max),
                                                          RecordLine(&LauncherBoxWeightData::SourceLine)};
  return schema;
}

const ConfigSchema<ScratchCardGet>& ScratchCardGet::Bind() {
  using namespace configbind;
  static const ConfigSchema<ScratchCardGet> schema{
      Attr("Min", &ScratchCardGet::Min), Attr("Max", &ScratchCardGet::Max),
      Attr("Probability", &ScratchCardGet::Probability), RecordLine(&ScratchCardGet::SourceLine)};
  return schema;
}

const ConfigSchema<WeightConfig>& WeightConfig::Bind() {
  using namespace configbind;
  using W = WeightConfig;
  // The child name alone doesn't fix the row type; the field does. "AwardData" children become
  // AwardData rows in BornCubeWeights but EntityFragData rows in the four mini-game lists, and
  // "AwardWeight" children become RaffleAwardData in the raffle lists.
  static const ConfigSchema<WeightConfig> schema{
      List("CompositeCoin", "AwardWeight", &W::CompositeCoinDatas),
      List("BigDiceCompositeCoin", "AwardWeight", &W::BigDiceCompositeCoinDatas),
      List("BigDiceCompositeCash", "AwardWeight", &W::BigDiceCompositeDollarDatas),
      List("BigDiceCompositeAmazon", "AwardWeight", &W::BigDiceCompositeAmazons),
      Element("BigDiceAwardWeight", &W::BigDiceAwardWeightData),
      List("AmazonBubbleWeight", "AwardWeight", &W::AmazonBubbleWeightDatas),
      Element("CardAwardWeight", &W::CardAwardTypeData),
      List("CardCoinWeightConfig", "AwardWeight", &W::CardCoinWeights),
      List("CardCashWeightConfig", "AwardWeight", &W::CardCashWeights),
      Element("LauncherBoxWeight", &W::LauncherBoxWeight),
      List("BornCubeWeight", "AwardData", &W::BornCubeWeights),
      List("ScratchCardAWardWeight", "AwardWeight", &W::ScratchCardWeights),
      List("ScratchCardWeight", "ScratchCardGet", &W::ScratchCardGets),
      List("Bubble50000GoldWeight", "AwardWeight", &W::Bubble50000GoldWeights),
      List("BalloonAwardWeight", "AwardData", &W::BalloonAwardWeight),
      List("BubbleAwardWeight", "AwardData", &W::BubbleAwardWeight),
      List("SpinAwardWeight", "AwardData", &W::SpinAwardWeight),
      List("SpinGetAwardWeight", "AwardData", &W::SpinGetAwardWeight),
      List("RaffleOneHourWeight", "AwardWeight", &W::RaffleOneHourData),
      List("RaffleThreeHourWeight", "AwardWeight", &W::RaffleThreeHourData),
      List("RaffleOneDayRealEntityWeight", "AwardWeight", &W::RaffleOneDayRealEntityData),
      List("RaffleOneWeekRealEntityWeight", "AwardWeight", &W::RaffleOneWeekRealEntityData)};
  return schema;
}

// The first match in file order wins if bands overlap. The pointer refers into the caller's
// vector, so it lasts only while that vector is left unmodified.
const AwardWeight* WeightConfig::FindBand(const std::vector<AwardWeight>& bands, float num) {
  const float a = ClampRatio(num);
  for (const AwardWeight& band : bands)
    if (band.Min <= a && a < band.Max) return &band;
  return nullptr;
}

// Returns 0 both when no band holds the ratio and when the band's weights sum to 0; only the
// second case is logged. No random number is used up in either.
float WeightConfig::BandCount(const std::vector<AwardWeight>& bands, float num) const {
  const AwardWeight* band = FindBand(bands, num);
  if (!band) return 0.0f;
  WeightedPick pick = WeightedDraw(band->AAA, GetRandom());
  if (!pick) {
    CM_LOG_ERROR(kTag, "GetCountError:%d:%d", pick.total, pick.drawn);
    return 0.0f;
  }
  return band->AAA[static_cast<size_t>(pick.index)].AwardCount;
}

// Returns the band's stored Probability without drawing; a ratio outside the bands gives 0.
float WeightConfig::GetScratchCardProbability(float num) const {
  const float a = ClampRatio(num);
  for (const ScratchCardGet& band : ScratchCardGets)
    if (band.Min <= a && a < band.Max) return band.Probability;
  return 0.0f;
}

// Each kind gets exactly its weight's share of [0, Coin + Cash).
int WeightConfig::GetCardType() const {
  // Negative weights count as 0, as in WeightedDraw, so they can't shrink the other kind's share.
  const int coin = CardAwardTypeData.Coin > 0 ? CardAwardTypeData.Coin : 0;
  const int cash = CardAwardTypeData.Cash > 0 ? CardAwardTypeData.Cash : 0;
  if (coin + cash <= 0) return 0;
  // With Coin 70 and Cash 30, d runs from 0 to 99: 0 to 69 gives type 0 and 70 to 99 gives type 1.
  const int d = GetRandom().Range(0, coin + cash);
  return d >= coin ? 1 : 0;
}

// Takes the 0 or 1 that GetCardType returns, but the card carries 0 or 4 in CardType, so the two
// numberings must not be mixed. Any nonzero type takes the cash branch.
CardData WeightConfig::GetCardData(int type, float num) const {
  CardData card;
  if (type == 0) {
    card.CardType = 0;
    card.Count = GetCardCoinCount(num);
  } else {
    card.CardType = 4;
    card.Count = GetCardCashCount(num);
  }
  return card;
}

int WeightConfig::GetBigCubeAwardType() const {
  const int coin = BigDiceAwardWeightData.Coin > 0 ? BigDiceAwardWeightData.Coin : 0;
  const int cash = BigDiceAwardWeightData.Cash > 0 ? BigDiceAwardWeightData.Cash : 0;
  const int amazon = BigDiceAwardWeightData.Amazon > 0 ? BigDiceAwardWeightData.Amazon : 0;
  // With no positive weight the answer is 0, without drawing.
  if (coin + cash + amazon <= 0) return 0;
  // Weights 50, 30 and 20 split 0 to 99 into 0 to 49 for coin, 50 to 79 for cash and 80 to 99 for
  // Amazon.
  const int d = GetRandom().Range(0, coin + cash + amazon);
  if (d < coin) return 0;
  if (d < coin + cash) return 1;
  return 2;
}

int WeightConfig::GetCubeNumber(int number) const {
  // Must come before back(), which is undefined on an empty vector.
  if (BornCubeWeights.empty()) return 2;
  const int highest = static_cast<int>(BornCubeWeights.back().AwardCount);
  // Caps the number at the last row's AwardCount.
  if (BornCubeWeights.back().AwardCount < static_cast<float>(number)) number = highest;
  // Only rows the board has reached take part, whatever their order in the file.
  std::vector<AwardData> eligible;
  for (const AwardData& row : BornCubeWeights)
    if (row.AwardCount <= static_cast<float>(number)) eligible.push_back(row);
  // For rows 2, 4 and 8 and number 5, only 2 and 4 are eligible; weights 3 and 1 then give 2 for
  // draws 0 to 2 and 4 for draw 3. If no row is eligible or the weights sum to 0, the result is 2.
  WeightedPick pick = WeightedDraw(eligible, GetRandom());
  if (!pick) return 2;
  return static_cast<int>(eligible[static_cast<size_t>(pick.index)].AwardCount);
}

const std::vector<EntityFragData>* WeightConfig::EntityFragList(int miniGameType) const {
  switch (miniGameType) {
    case 0: return &BalloonAwardWeight;
    case 1: return &BubbleAwardWeight;
    case 2: return &SpinAwardWeight;
    case 3: return &SpinGetAwardWeight;
    default: return nullptr;
  }
}

int WeightConfig::GetEntityFragType(int miniGameType) const {
  const std::vector<EntityFragData>* list = EntityFragList(miniGameType);
  WeightedPick pick;
  // An unknown mini-game type leaves pick at index -1, so it shares the failure branch with a list
  // that can't be drawn from. Past that branch list is therefore non-null.
  if (list) pick = WeightedDraw(*list, GetRandom());
  if (!pick) {
    CM_LOG_ERROR(kTag, "没有此类型的实物小游戏类型：%d", miniGameType);
    return 0;
  }
  return (*list)[static_cast<size_t>(pick.index)].type;
}

const std::vector<RaffleAwardData>* WeightConfig::RaffleList(int type) const {
  switch (type) {
    case 0: return &RaffleOneHourData;
    case 1: return &RaffleThreeHourData;
    case 2: return &RaffleOneDayRealEntityData;
    case 3: return &RaffleOneWeekRealEntityData;
    default: return nullptr;
  }
}

// The result points into this table's rows and is null on failure, so callers must check it and
// not keep it beyond the table.
const RaffleItemAwardData* WeightConfig::GetRaffleItemAwardData(int type, float rate) const {
  const std::vector<RaffleAwardData>* list = RaffleList(type);
  if (!list) {
    CM_LOG_ERROR(kTag, "范围错误");
    return nullptr;
  }
  const float x = ClampRatio(rate);
  for (const RaffleAwardData& band : *list) {
    // Both ends count here, unlike FindBand. With bands 0 to 0.5 and 0.5 to 1, a ratio of 0.5 goes
    // to the first in the file.
    if (band.Min <= x && x <= band.Max) {
      WeightedPick pick = WeightedDraw(band.AAA, GetRandom());
      // Leaves the band loop, so later bands aren't tried and the error below is logged, just as
      // when no band matches.
      if (!pick) break;
      return &band.AAA[static_cast<size_t>(pick.index)];
    }
  }
  CM_LOG_ERROR(kTag, "权重出错");
  return nullptr;
}
