#pragma once
// The simulator's own random numbers: splitmix64, the same sequence on every machine and standard
// library (std:: distributions are not), so a seed names the same players everywhere.
#include <cstdint>

class SimRandom {
 public:
  explicit SimRandom(uint64_t seed) : m_state(seed) {}
  uint64_t Next() {
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform in [0, 1).
  double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  bool Chance(double p) { return Unit() < p; }

  // A seed derived from `seed` and a number (a player, a day, a session).
  static uint64_t Derive(uint64_t seed, uint64_t n) { return SimRandom(seed * 0x100000001B3ull ^ (n + 1)).Next(); }

 private:
  uint64_t m_state;
};
