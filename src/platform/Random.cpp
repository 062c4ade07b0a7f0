/*
 * Produces a repeatable sequence from a seed: the public draws all go through Next, which advances
 * the four-word state. The number and order of draws therefore shape all later results.
 */
#include "platform/Random.h"

namespace brim {

void Random::InitState(int32_t seed) {
  s_[0] = static_cast<uint32_t>(seed);
  for (int i = 1; i < 4; ++i) s_[i] = s_[i - 1] * 1812433253u + 1u;
  // An all-zero state would stay zero forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[3] = 1;
}

uint32_t Random::Next() {
  uint32_t t = s_[0];
  t ^= t << 11;
  t ^= t >> 8;
  s_[0] = s_[1];
  s_[1] = s_[2];
  s_[2] = s_[3];
  s_[3] = s_[3] ^ (s_[3] >> 19) ^ t;
  return s_[3];
}

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened to 64 bits because the span between two int32 values can exceed int32.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
  uint64_t r;
  do {
    r = Next();
  } while (r >= limit);
  return static_cast<int32_t>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::Range(float minInclusive, float maxInclusive) {
  // Uses 23 bits divided by their maximum, so both ends can be reached.
  const float u = static_cast<float>(Next() & 0x7FFFFFu) / static_cast<float>(0x7FFFFFu);
  return minInclusive + (maxInclusive - minInclusive) * u;
}

// The largest result is 16777215 / 16777216, just below 1.
float Random::Value() { return static_cast<float>(Next() >> 8) / 16777216.0f; }

}  // namespace brim
