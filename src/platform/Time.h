// The clocks of one run, owned by the engine's frame loop. Game time follows the
// global time scale; unscaled time does not. Both accumulate in double from the
// frame deltas the loop is given, never as a float sum.
#pragma once

#include <cstdint>

namespace brim {

struct Time {
  float timeScale = 1.0f;              // = 1 // multiplier of game time against real time
  double fixedDeltaTime = 1.0 / 60.0;  // = 1/60 // seconds of game time per physics step
  int maxSubsteps =
      8;  // = 8 // physics steps per frame at most; a longer frame's game time is cut to them

  double time = 0.0;          // game seconds since the run began, as of this frame (or step)
  double unscaledTime = 0.0;  // real seconds since the run began
  float deltaTime = 0.0f;     // game seconds of this frame; fixedDeltaTime inside a physics step
  float unscaledDeltaTime = 0.0f;
  int64_t frameCount = 0;  // frames begun so far; the first frame is 1
  double fixedTime = 0.0;  // game time of the last physics step
  int64_t fixedStepCount = 0;
  bool inFixedStep = false;
};

}  // namespace brim
