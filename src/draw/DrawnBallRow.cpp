#include "draw/DrawnBallRow.h"

#include <algorithm>
#include <cmath>

#include "draw/BallManager.h"
#include "draw/FinalCheck.h"
#include "draw/NumberBall.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Widgets.h"

namespace brim {

namespace {

constexpr float kPi = 3.14159265358979f;

float Smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

// Grows past its size and settles back, as a ball popping into view.
float Pop(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float c = 1.7f;
  const float u = t - 1.0f;
  return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

}  // namespace

void DrawnBallRow::Start() {
  for (size_t k = 0; k < kBalls; ++k) {
    if (Object* ball = balls[k].Get()) {
      home_[k] = ball->transform().position();
      size_[k] = ball->transform().localScale();
      ball->SetActive(false);
    }
  }
}

void DrawnBallRow::RemapReferences(const CloneMap& map) {
  exitCheck = map.Map(exitCheck);
  for (auto& ball : balls) ball = map.Map(ball);
  machine = map.Map(machine);
  plus = map.Map(plus);
  for (auto& slot : slots) slot = map.Map(slot);
}

int DrawnBallRow::Phase(size_t k) const {
  if (k >= kBalls || shown_[k].number == 0) return -1;
  const float age = shown_[k].age;
  if (age < 0.0f) return 0;
  if (age < popSeconds + holdSeconds) return 1;
  if (age < ShowSeconds()) return 2;
  return 3;
}

bool DrawnBallRow::Revealing() const {
  for (size_t k = 0; k < kBalls; ++k)
    if (const int phase = Phase(k); phase == 0 || phase == 1) return true;
  return false;
}

void DrawnBallRow::Update() {
  // While a ball waits for its turn, every show runs twice as fast, so the queue catches
  // up with the machine instead of lagging behind the draw.
  bool waiting = false;
  for (size_t k = 0; k < kBalls; ++k) waiting = waiting || Phase(k) == 0;
  const float dt = engine().time().deltaTime * (waiting ? 2.0f : 1.0f);
  for (size_t k = 0; k < kBalls; ++k) {
    Shown& s = shown_[k];
    const FinalCheck* exit = exitCheck.Get();
    const int32_t drawn = exit ? exit->Drawn().At(k) : 0;
    const int32_t value = drawn >= 1 && drawn <= 45 ? drawn : 0;
    if (value != s.number) {
      s.number = value;
      // A new number waits until the ball shown before it has reached the row: two balls
      // are never in front of the drum at once.
      float start = 0.0f;
      for (size_t j = 0; j < kBalls; ++j)
        if (j != k && shown_[j].number != 0 && shown_[j].age < ShowSeconds())
          start = std::min(start, shown_[j].age - ShowSeconds());
      s.age = start;
      Object* ball = balls[k].Get();
      MeshRenderer* renderer = ball ? ball->GetComponent<MeshRenderer>() : nullptr;
      if (const BallManager* pool = machine.Get(); renderer && pool && value > 0)
        pool->DressBall(*renderer, pool->SkinInUse(), value);
    } else if (s.number != 0) {
      s.age += dt;
    }
    Place(k);
    if (NumberBall* slot = slots[k].Get()) slot->held = Phase(k) == 0;
  }
  if (Object* sign = plus.Get()) {
    bool any = false;
    for (size_t k = 0; k < kBalls; ++k) any = any || Phase(k) == 3;
    if (sign->activeSelf() != any) sign->SetActive(any);
  }
}

void DrawnBallRow::Place(size_t k) {
  Object* ball = balls[k].Get();
  if (!ball) return;
  const int phase = Phase(k);
  const bool visible = phase >= 1;
  if (ball->activeSelf() != visible) ball->SetActive(visible);
  if (!visible) return;
  Transform& t = ball->transform();
  const float age = shown_[k].age;
  const float radius = std::max(0.01f, size_[k].x * 0.5f);
  if (phase == 1) {
    // Facing the camera, rocking a little about its upright axis so it reads as a ball.
    const float grow = Pop(age / popSeconds);
    t.SetPosition(revealAt);
    t.SetLocalScale(size_[k] * (revealScale * std::max(0.05f, grow)));
    t.SetLocalRotation(Quat::Euler({0, 12.0f * std::sin(age * 2.6f), 0}));
  } else if (phase == 2) {
    // Rolls into its place: shrinking on the way, turning about z by the distance it
    // still has to go, so it arrives upright.
    const float along = Smooth((age - popSeconds - holdSeconds) / rollSeconds);
    const Vec3 at = Lerp(revealAt, home_[k], along);
    t.SetPosition(at);
    t.SetLocalScale(size_[k] * (revealScale + (1.0f - revealScale) * along));
    const float left = home_[k].x - at.x;
    t.SetLocalRotation(Quat::Euler({0, 0, left / radius * 180.0f / kPi}));
  } else {
    t.SetPosition(home_[k]);
    t.SetLocalScale(size_[k]);
    t.SetLocalRotation(Quat{});
  }
}

}  // namespace brim
