// BallSetting: which numbers take part in a draw. The ball machine puts a ball into
// the drum only for the numbers whose flag is set; the selection panel's views switch
// flags in and out. The selection is not stored: every load of the main scene starts
// with all 45 numbers in.
//
// Hooks: Start sets every flag. ExecutionOrder -50 puts that start after DataManager
// (-100) and LocalizeManager (-90) but before every default-order component, so the
// machine never fills from a selection that has not started.
#pragma once

#include <array>
#include <optional>

#include "platform/Component.h"

namespace brim {

class BallSetting : public ComponentOf<BallSetting> {
 public:
  BRIM_COMPONENT(BallSetting)
  int ExecutionOrder() const override { return -50; }

  static constexpr int kMaxBall = 45;

  // Flag n is true when ball n (1 … 45) takes part; flag 0 belongs to no ball and is
  // never read or changed. Already all true before Start, so an early reader sees a
  // full machine.
  std::array<bool, kMaxBall + 1> BallSet = AllIn();

  void Start() override;

  static bool IsBallNumber(int n) { return n >= 1 && n <= kMaxBall; }
  // Flag of ball n; false (and a warning line) when n is not a ball number.
  bool IsUsed(int n) const;
  // Inverts flag n and gives its new value; nothing (and a warning line, no change)
  // when n is not a ball number.
  std::optional<bool> Invert(int n);
  // How many numbers take part.
  int CountIn() const;
  // Takes ball n out; false (and a warning line, no change) when n is not a ball number.
  bool TakeOut(int n);

 private:
  static constexpr std::array<bool, kMaxBall + 1> AllIn() {
    std::array<bool, kMaxBall + 1> flags{};
    for (bool& f : flags) f = true;
    return flags;
  }
};

}  // namespace brim
