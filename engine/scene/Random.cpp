/*
 * Generates repeatable pseudo-random numbers: Seed expands one 64-bit value into four state words,
 * and each draw advances them through NextU32. The same seed and order of calls therefore give the
 * same results.
 */
#include "engine/scene/Random.h"

#include <chrono>
#include <random>

namespace engine {
namespace {
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
  m_seed = seed;
  uint64_t x = seed;
  for (int i = 0; i < 4; i += 2) {
    uint64_t v = SplitMix64(x);
    m_state[i] = static_cast<uint32_t>(v);
    m_state[i + 1] = static_cast<uint32_t>(v >> 32);
  }
  // From an all-zero state the generator would return zero forever.
  if ((m_state[0] | m_state[1] | m_state[2] | m_state[3]) == 0) m_state[0] = 1;
}

// xoshiro128**
uint32_t Random::NextU32() {
  const uint32_t result = Rotl(m_state[1] * 5, 7) * 9;
  const uint32_t t = m_state[1] << 9;
  m_state[2] ^= m_state[0];
  m_state[3] ^= m_state[1];
  m_state[1] ^= m_state[2];
  m_state[0] ^= m_state[3];
  m_state[2] ^= t;
  m_state[3] = Rotl(m_state[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the difference of two ints can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift; the bias is below 2^-32 for game-sized ranges.
  const uint64_t scaled = (static_cast<uint64_t>(NextU32()) * span) >> 32;
  // For Range(1, 7) the span is 6, and a draw of 0x80000000 scales to 3, giving 4.
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(scaled));
}

// Keeps the top 24 bits, which a float holds exactly; dividing by 2^24 - 1 makes both 0 and 1
// possible results.
float Random::Value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

uint64_t Random::EntropySeed() {
  std::random_device device;
  uint64_t seed = (static_cast<uint64_t>(device()) << 32) ^ device();
  seed ^= static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  return seed;
}

}  // namespace engine
