// The tweening utility: shakes an object's position and fades an object's alpha over
// game time. Arguments come as name/value pairs, the way the scenes call it:
//   Tween::ShakePosition(camera, {{"x", 0.2f}, {"y", 0.2f}, {"time", 0.5f}});
//   Tween::FadeTo(display, {{"alpha", 1.0f}, {"time", 1.0f}, {"delay", 0.1f}});
// A tween is a component added to its object; it removes itself when done and ends with
// its object. A new tween of the same kind on an object replaces the running one.
#pragma once

#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace brim {

class Object;

using TweenArgs = std::map<std::string, float>;

class Tween {
 public:
  // Shakes the local position by up to "x", "y", "z" units, the amplitude falling to 0
  // over "time" seconds (default 1) after "delay" seconds; then the position is back
  // where it was.
  static void ShakePosition(Object& object, const TweenArgs& args);
  // Fades to "alpha" (default 0) over "time" seconds (default 1) after "delay" seconds.
  // Fades the object's CanvasGroup when it has one, otherwise the colour alpha of every
  // Image, Text and 3D text on the object and its children.
  static void FadeTo(Object& object, const TweenArgs& args);

  static float Arg(const TweenArgs& args, const std::string& name, float fallback);
};

// Runs a position shake; see Tween::ShakePosition.
class PositionShake : public ComponentOf<PositionShake> {
 public:
  BRIM_COMPONENT(PositionShake)
  Vec3 amount{};
  float seconds = 1.0f;  // = 1 // length of the shake, game seconds
  float delay = 0.0f;    // = 0 // wait before it begins, game seconds

  void Awake() override;
  void Update() override;
  void OnDisable() override;
  // Puts the object back at its resting position and removes the shake.
  void Finish();

 private:
  Vec3 origin_{};
  double startTime_ = 0.0;  // game time when the tween was made
  bool moved_ = false;
  bool finished_ = false;
};

// Runs an alpha fade; see Tween::FadeTo.
class AlphaFade : public ComponentOf<AlphaFade> {
 public:
  BRIM_COMPONENT(AlphaFade)
  float target = 0.0f;
  float seconds = 1.0f;  // = 1 // game seconds
  float delay = 0.0f;    // = 0 // game seconds

  void Awake() override;
  void Update() override;

 private:
  void Apply(float t);
  bool captured_ = false;
  float from_ = 1.0f;
  double startTime_ = 0.0;
};

// The alpha that AlphaFade reads and writes: the CanvasGroup's, or the first widget colour's.
float CurrentAlpha(const Object& object);
void SetAlpha(Object& object, float alpha);

}  // namespace brim
