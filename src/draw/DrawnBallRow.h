// DrawnBallRow: the drawn balls as a player reads them, whatever the physics does with
// the real ones. Each number the exit check records (FinalCheck::Drawn) is first shown as its
// ball, large, in front of the drum (the reveal), then rolls into its place in a row of
// seven on the machine's shelf, six main numbers and the bonus after a gap. Reveals
// that come close together take turns, each beginning once the ball before has reached
// the row, so each one is seen alone, at twice the pace while one waits; the draw's
// slot of a number still waiting stays empty until its reveal begins. A reset, which
// clears the recorded numbers, takes the balls off the row.
//
// Hook: Update (display only). The balls are meshes without colliders: nothing here
// takes part in the physics.
#pragma once

#include <array>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace brim {

class BallManager;
class FinalCheck;
class NumberBall;
class Object;

class DrawnBallRow : public ComponentOf<DrawnBallRow> {
 public:
  BRIM_COMPONENT(DrawnBallRow)
  static constexpr size_t kBalls = 7;

  Ref<FinalCheck> exitCheck;              // whose recorded numbers tell what was drawn
  std::array<Ref<Object>, kBalls> balls;  // the row's balls, left to right, each at its place
  Ref<BallManager> machine;               // whose skin the balls wear
  Ref<Object> plus;          // between the main numbers and the bonus; shown with the row
  Vec3 revealAt{};           // world point of the reveal, in front of the drum
  float revealScale = 3.0f;  // = 3 // the reveal's size against the ball's in the row
  float popSeconds = 0.3f;   // = 0.3 // game seconds the reveal takes to grow
  float holdSeconds = 1.0f;  // = 1 // game seconds it stays in front at full size
  float rollSeconds = 0.7f;  // = 0.7 // game seconds from the reveal to the row
  // The draw's slots, each held empty while its ball waits for its reveal.
  std::array<Ref<NumberBall>, kBalls> slots;

  void Start() override;
  void Update() override;
  bool DisplayOnly() const override { return true; }
  void RemapReferences(const CloneMap& map) override;

  // Where ball `k` (0..6) is in its show: -1 hidden, 0 waiting for its turn, 1 in the
  // reveal, 2 rolling to the row, 3 in the row.
  int Phase(size_t k) const;
  // True while a drawn ball waits for its reveal or is in it. Only a displayed row
  // reveals: without a display (headless) it is never revealing.
  bool Revealing() const;

 private:
  struct Shown {
    int32_t number = 0;  // the drawn number this ball shows; 0: hidden
    float age = 0.0f;    // game seconds since its reveal began (negative: waiting)
  };
  void Place(size_t k);
  float ShowSeconds() const { return popSeconds + holdSeconds + rollSeconds; }

  std::array<Shown, kBalls> shown_{};
  std::array<Vec3, kBalls> home_{};  // each ball's place in the row (world)
  std::array<Vec3, kBalls> size_{};  // each ball's own scale there
};

}  // namespace brim
