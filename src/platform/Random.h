// The shared random generator of the game (xorshift128). One instance per run,
// owned by the engine; every component draws from it, tests seed it.
#pragma once

#include <cstdint>

namespace brim {

class Random {
 public:
  Random() { InitState(0); }

  void InitState(int32_t seed);
  // Uniform integer in [minInclusive, maxExclusive); gives minInclusive when the range is empty.
  int32_t Range(int32_t minInclusive, int32_t maxExclusive);
  // Uniform float in [minInclusive, maxInclusive].
  float Range(float minInclusive, float maxInclusive);
  // Uniform float in [0, 1).
  float Value();

 private:
  uint32_t Next();
  uint32_t s_[4];
};

}  // namespace brim
