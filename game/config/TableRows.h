#pragma once
// Row types shared by several game tables, and the weighted draw every table uses.
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/scene/Random.h"
#include "game/config/ConfigBinding.h"

// One weighted amount of a band.
struct AwardData {
  float AwardCount = 0.0f;
  int Weight = 0;
  int SourceLine = 0;
  static const ConfigSchema<AwardData>& Bind();
};

// A band of balance ratios [Min, Max) with its weighted amounts.
struct AwardWeight {
  float Min = 0.0f;
  float Max = 0.0f;
  std::vector<AwardData> AAA;
  int SourceLine = 0;
  static const ConfigSchema<AwardWeight>& Bind();
};

struct RaffleItemAwardData {
  int Type = 0;
  int AwardCount = 0;
  int Weight = 0;
  float Ratio = 0.0f;
  std::string Name;
  int SourceLine = 0;
  static const ConfigSchema<RaffleItemAwardData>& Bind();
};

// A band of a raffle draw, [Min, Max] with both ends inclusive.
struct RaffleAwardData {
  float Min = 0.0f;
  float Max = 0.0f;
  std::vector<RaffleItemAwardData> AAA;
  int SourceLine = 0;
  static const ConfigSchema<RaffleAwardData>& Bind();
};

struct EntityFragData {
  int type = 0;  // a prize type (EntityType)
  int Weight = 0;
  int SourceLine = 0;
  static const ConfigSchema<EntityFragData>& Bind();
};

struct RateWeightData {
  float Rate = 1.0f;
  int Weight = 0;
  int SourceLine = 0;
  static const ConfigSchema<RateWeightData>& Bind();
};

// Multipliers for cube numbers up to Number.
struct ItemRateWeightData {
  float Number = 0.0f;
  std::vector<RateWeightData> AAA;
  int SourceLine = 0;
  static const ConfigSchema<ItemRateWeightData>& Bind();
};

// Outcome of a weighted draw: the chosen row's index, or -1 when the weights sum to 0.
struct WeightedPick {
  int index = -1;
  int total = 0;  // sum of the weights (negative weights count as 0)
  int drawn = 0;  // the number drawn from [0, total)
  explicit operator bool() const { return index >= 0; }
};

// Draws d from [0, total) and picks the first row whose running-sum span contains it.
template <class Row>
WeightedPick WeightedDraw(const std::vector<Row>& rows, engine::Random& random) {
  int64_t total = 0;
  for (const Row& row : rows) total += row.Weight > 0 ? row.Weight : 0;
  WeightedPick pick;
  if (total <= 0) return pick;
  if (total > std::numeric_limits<int>::max()) total = std::numeric_limits<int>::max();
  pick.total = static_cast<int>(total);
  pick.drawn = random.Range(0, pick.total);
  int64_t running = 0;
  for (size_t i = 0; i < rows.size(); ++i) {
    const int64_t weight = rows[i].Weight > 0 ? rows[i].Weight : 0;
    if (pick.drawn >= running && pick.drawn < running + weight) {
      pick.index = static_cast<int>(i);
      return pick;
    }
    running += weight;
  }
  return pick;
}

// Tables that draw hold the game's random source; set before the first draw.
class RandomUser {
 public:
  void SetRandom(engine::Random* random) { m_random = random; }
  engine::Random& GetRandom() const;

 private:
  engine::Random* m_random = nullptr;
};
