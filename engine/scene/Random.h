#pragma once
// The game's one random source. Deterministic across platforms and standard libraries (no
// std::*_distribution, whose output differs between implementations), so a seed replays a run.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }

  void Seed(uint64_t seed);
  uint64_t GetSeed() const { return m_seed; }

  uint32_t NextU32();
  // Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Float in [min, max] (both ends reachable).
  float Range(float min, float max);
  // Float in [0, 1].
  float Value();

  // Fisher-Yates shuffle in place.
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
      int j = Range(0, i + 1);
      std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
  }

  // A fresh seed from the operating system, for runs without --seed.
  static uint64_t EntropySeed();

 private:
  uint64_t m_seed = 0;
  uint32_t m_state[4] = {};
};

}  // namespace engine
