#include "draw/CatchWheel.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderComponents.h"

namespace brim {

void RotateControl::Start() {
  originalRotation = transform().localEulerAngles();
  if (Object* hole = blackHole.Get()) hole->SetActive(false);
}

void RotateControl::rotateObject() {
  // A turn asked for while one is running waits for it, then follows after a rest on
  // the quarter: the wheel always stops with its pockets facing up, right, down and
  // left, and the pocket facing right has time to tip its ball into the pit before the
  // wheel turns on. (Started from the angle of the moment, the second turn would stop
  // the wheel between quarters; run on without a rest, it would carry the ball past the
  // pit into the closed bottom pocket. Either way the ball stays in the wheel, and once
  // the catcher has its eight balls no catch comes to turn it again.)
  if (turning_) {
    ++pendingTurns_;
    return;
  }
  turning_ = true;
  StartSequence(RotateSteps());
}

Sequence RotateControl::RotateSteps() {
  currentRotation = transform().localEulerAngles();
  targetRotation.z = currentRotation.z + static_cast<float>(rotationDirection) * 90.0f;
  while (true) {
    co_await WaitSeconds{0.03f};
    currentRotation.z += static_cast<float>(rotationDirection * rotationStep);
    transform().SetLocalEulerAngles(currentRotation);
    const float current = std::trunc(currentRotation.z);
    const float target = std::trunc(targetRotation.z);
    const bool goingOn =
        (rotationDirection < 0 && current > target) || (rotationDirection > 0 && current < target);
    if (goingOn) {
      if (Object* hole = blackHole.Get()) hole->SetActive(false);
      continue;
    }
    if (Object* hole = blackHole.Get()) hole->SetActive(true);
    transform().SetLocalEulerAngles(targetRotation);
    if (pendingTurns_ == 0) break;
    --pendingTurns_;
    co_await WaitSeconds{restBetweenTurns};
    currentRotation = transform().localEulerAngles();
    targetRotation.z = currentRotation.z + static_cast<float>(rotationDirection) * 90.0f;
  }
  turning_ = false;
}

void RotateControl::InitializingRotation() {
  transform().SetLocalEulerAngles(originalRotation);
  pendingTurns_ = 0;  // the machine is cleared: no ball waits for those turns
}

void WhiteHole::OnTriggerEnter(Collider& other) {
  if (other.object().tag != "Ball") return;
  if (Object* info = catchInfo.Get()) info->SetActive(false);
  StartSequence(WaitAndRotate(waitTime));
}

void WhiteHole::OnTriggerStay(Collider& other) {
  if (other.object().tag != "Ball") return;
  RotateControl* rc = rotateControl.Get();
  const double now = engine().time().time;
  const bool facingUp = rc && transform().position().y - rc->transform().position().y > 0.2f;
  if (!facingUp || rc->turning()) {
    heldSince_ = -1.0;
    return;
  }
  if (heldSince_ < 0.0 || now - lastHeld_ > 0.1) heldSince_ = now;  // a new stay
  lastHeld_ = now;
  if (now - heldSince_ >= 2.0 * waitTime) {
    heldSince_ = -1.0;
    rc->rotateObject();
  }
}

Sequence WhiteHole::WaitAndRotate(float seconds) {
  co_await WaitSeconds{seconds};
  if (RotateControl* rc = rotateControl.Get()) rc->rotateObject();
}

void RotateControl::RemapReferences(const CloneMap& map) { blackHole = map.Map(blackHole); }

void WhiteHole::RemapReferences(const CloneMap& map) {
  rotateControl = map.Map(rotateControl);
  catchInfo = map.Map(catchInfo);
}

}  // namespace brim
