/*
 * Turns name/value arguments into components that move or fade their object frame by frame. The
 * Tween functions end a running tween of the same kind, add a new component and fill in its
 * fields; the component's Update then works from the game time noted in Awake. Both tweens compute
 * each frame from a stored starting value and the elapsed time, so errors do not build up and the
 * frame rate does not change the length.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Widgets.h"

namespace brim {

// A misspelled name is not reported: it simply leaves the fallback in force.
float Tween::Arg(const TweenArgs& args, const std::string& name, float fallback) {
  auto it = args.find(name);
  return it == args.end() ? fallback : it->second;
}

void Tween::ShakePosition(Object& object, const TweenArgs& args) {
  // Finish puts the object back first. Otherwise the new shake would record a displaced position
  // as its resting place.
  if (PositionShake* running = object.GetComponent<PositionShake>()) running->Finish();
  PositionShake& shake = object.AddComponent<PositionShake>();
  shake.amount = {Arg(args, "x", 0.0f), Arg(args, "y", 0.0f), Arg(args, "z", 0.0f)};
  shake.seconds = std::max(0.0f, Arg(args, "time", 1.0f));
  shake.delay = std::max(0.0f, Arg(args, "delay", 0.0f));
}

void Tween::FadeTo(Object& object, const TweenArgs& args) {
  // The alpha stays where the old fade left it, and the new fade starts from there.
  if (AlphaFade* running = object.GetComponent<AlphaFade>()) object.engine().Destroy(*running);
  AlphaFade& fade = object.AddComponent<AlphaFade>();
  fade.target = std::clamp(Arg(args, "alpha", 0.0f), 0.0f, 1.0f);
  fade.seconds = std::max(0.0f, Arg(args, "time", 1.0f));
  fade.delay = std::max(0.0f, Arg(args, "delay", 0.0f));
}

void PositionShake::Awake() {
  origin_ = transform().localPosition();
  startTime_ = engine().time().time;
}

void PositionShake::Update() {
  if (finished_) return;
  const float t = static_cast<float>(engine().time().time - startTime_) - delay;
  if (t < 0.0f) return;
  if (t >= seconds) {
    Finish();
    return;
  }
  // The strength falls in a straight line: with seconds 0.5 and t 0.125 it is 0.75, so an amount
  // of 0.2 moves at most 0.15 either way.
  const float fall = 1.0f - t / std::max(seconds, 1e-6f);
  Random& r = engine().services().random;
  const Vec3 offset{amount.x * fall * r.Range(-1.0f, 1.0f), amount.y * fall * r.Range(-1.0f, 1.0f),
                    amount.z * fall * r.Range(-1.0f, 1.0f)};
  // Offsets start from origin_, not from the current position, so the object cannot drift; other
  // changes to its local position during the shake are overwritten.
  transform().SetLocalPosition(origin_ + offset);
  moved_ = true;
}

// Disabling ends the shake for good instead of leaving the object displaced.
void PositionShake::OnDisable() { Finish(); }

void PositionShake::Finish() {
  if (finished_) return;
  // Set before Destroy, so that a further call, such as one from OnDisable, returns at once.
  finished_ = true;
  // A shake that never started has not moved anything.
  if (moved_) transform().SetLocalPosition(origin_);
  engine().Destroy(*this);
}

// Looks for one representative value: the object's own group, its own 3D text, then the first
// Image and the first Text found, and 1 when there is none.
float CurrentAlpha(const Object& object) {
  if (const auto* group = object.GetComponent<CanvasGroup>()) return group->alpha;
  if (const auto* text3d = object.GetComponent<TextMesh>()) return text3d->color.a;
  if (const auto* image = object.GetComponentInChildren<Image>(true)) return image->color.a;
  if (const auto* text = object.GetComponentInChildren<Text>(true)) return text->color.a;
  return 1.0f;
}

// A CanvasGroup takes the alpha alone and the colours stay untouched. Without one, every widget
// found gets the same value.
void SetAlpha(Object& object, float alpha) {
  if (auto* group = object.GetComponent<CanvasGroup>()) {
    group->alpha = alpha;
    return;
  }
  std::vector<Image*> images;
  object.GetComponentsInChildren<Image>(images, true);
  for (Image* i : images) i->color.a = alpha;
  std::vector<Text*> texts;
  object.GetComponentsInChildren<Text>(texts, true);
  for (Text* t : texts) t->color.a = alpha;
  std::vector<TextMesh*> texts3d;
  object.GetComponentsInChildren<TextMesh>(texts3d, true);
  for (TextMesh* t : texts3d) t->color.a = alpha;
}

void AlphaFade::Awake() { startTime_ = engine().time().time; }

void AlphaFade::Update() {
  const float t = static_cast<float>(engine().time().time - startTime_) - delay;
  if (t < 0.0f) return;
  if (!captured_) {
    from_ = CurrentAlpha(object());  // the alpha when the fade begins, after its delay
    captured_ = true;
  }
  if (t >= seconds) {
    // A late frame may overshoot the end, so the last step uses exactly 1 to land on the target.
    Apply(1.0f);
    engine().Destroy(*this);
    return;
  }
  Apply(t / std::max(seconds, 1e-6f));
}

// Going from 1 to 0.2, a t of 0.5 gives 0.6.
void AlphaFade::Apply(float t) { SetAlpha(object(), from_ + (target - from_) * t); }

}  // namespace brim
