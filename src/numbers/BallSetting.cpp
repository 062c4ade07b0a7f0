/*
 * Holds one in/out flag per ball, indexed by the ball number itself. IsUsed, Invert and TakeOut
 * check the number before touching the array, so a bad one only logs a warning.
 */
#include "numbers/BallSetting.h"

#include <string>

#include "platform/Log.h"

namespace brim {

namespace {
void WarnNotABall(const char* what, int n) {
  Log::Warning(std::string("ball selection: ") + what + " asked for ball " + std::to_string(n) +
               ", which is not a ball number 1-45; nothing changed");
}
}  // namespace

void BallSetting::Start() { BallSet = AllIn(); }

bool BallSetting::IsUsed(int n) const {
  if (!IsBallNumber(n)) {
    WarnNotABall("a read", n);
    return false;
  }
  return BallSet[static_cast<size_t>(n)];
}

// An empty result means the number was refused, which differs from false, meaning the ball is now
// out.
std::optional<bool> BallSetting::Invert(int n) {
  if (!IsBallNumber(n)) {
    WarnNotABall("a switch", n);
    return std::nullopt;
  }
  bool& flag = BallSet[static_cast<size_t>(n)];
  flag = !flag;
  return flag;
}

bool BallSetting::TakeOut(int n) {
  if (!IsBallNumber(n)) {
    WarnNotABall("taking out", n);
    return false;
  }
  BallSet[static_cast<size_t>(n)] = false;
  return true;
}

int BallSetting::CountIn() const {
  int in = 0;
  // Counting starts at 1 because flag 0 is also true and would make a full selection 46.
  for (int n = 1; n <= kMaxBall; ++n) in += BallSet[static_cast<size_t>(n)] ? 1 : 0;
  return in;
}

}  // namespace brim
