// FinalCheck: the exit check at the machine's outlet. Each ball entering it becomes the
// next drawn number: the first six are the main numbers (in the order they pass), the
// seventh the bonus, after which the result panel opens and the set stays as it is until
// the next reset. A ball whose number is already among the first six is a machine fault.
// The numbers are the balls' own (Spring::BallNumber), kept as a DrawnNumbers: the slots
// and the result panel show them, and the complete set goes to the save.
// FinalCheckNumberControl runs the large 3D number shown for the latest ball.
//
// Hooks (FinalCheck): OnTriggerEnter records a ball. FinalCheckNumberControl: Start
// plays the number's animation.
#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "state/DrawnNumbers.h"

namespace brim {

class Object;
class Text;
class TextMesh;
class Animator;
class DrawnBallRow;
class FinalResult;
class NumbersManager;

class FinalCheck : public ComponentOf<FinalCheck> {
 public:
  BRIM_COMPONENT(FinalCheck)
  void RemapReferences(const CloneMap& map) override;
  std::array<Ref<Text>, 7> FinalNumber;  // FinalNumber1 … FinalNumber7
  Ref<Object> checkEffect;               // effect template shown at the exit
  float finalRate = 0.0f;
  Ref<Object> SaveButton;
  Ref<NumbersManager> saver;  // keeps the complete set when the player saves it
  bool sleepWhenStowed =
      false;  // = false // a drawn ball may stop being simulated once it rests in the bin
  Ref<TextMesh> FinalCheckNumberText;
  Ref<Object> FinalResultUI;
  Ref<FinalResult> result;  // the result panel, which shows the rate and the set
  // The row that reveals each drawn ball: the result waits until it has shown them all.
  Ref<DrawnBallRow> revealRow;

  void FinalCheckInitialize();
  void OnTriggerEnter(Collider& other) override;

  // True from the seventh recorded ball until the next reset: the set on the draw
  // screen and the result panel is final, and later balls at the exit change nothing.
  bool SetComplete() const { return setComplete_; }
  // The balls recorded since the last reset.
  const DrawnNumbers& Drawn() const { return drawn_; }

  // A lucky rate as the result panel shows it: two decimals, "," between thousands.
  static std::string FormatRate(float rate);

 private:
  Sequence WaitAndRestoreTimeScale(float seconds);
  Sequence WaitAndShowResult(float seconds);
  // Pushes a ball along +z, out of the pit into the bin behind it.
  void Stow(Object& ball);

  bool setComplete_ = false;
  DrawnNumbers drawn_;
  // Overlapping dips: the scale found by the first is restored when the last ends.
  int dipsRunning_ = 0;
  float scaleBeforeDips_ = 1.0f;
};

class FinalCheckNumberControl : public ComponentOf<FinalCheckNumberControl> {
 public:
  BRIM_COMPONENT(FinalCheckNumberControl)
  void RemapReferences(const CloneMap& map) override;
  Ref<TextMesh> FinalCheckNumberText;
  Ref<Animator> myAnimationComponent;

  void FadeOut();
  void FinalCheckNumberReset();
  void Start() override;
};

}  // namespace brim
