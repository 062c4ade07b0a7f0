#include "draw/MachineMotion.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderComponents.h"
#include "state/DataManager.h"

namespace brim {

void WindForce::OnTriggerStay(Collider& other) {
  const Object* target = blackHole.Get();
  if (!target) return;
  // One direction for every collider: from the volume's own position to the target.
  const Vec3 direction = (target->transform().position() - transform().position()).Normalized();
  Transform& moved = other.object().transform();
  const float step = static_cast<float>(moveSpeed) * engine().time().deltaTime;
  moved.SetPosition(moved.position() + direction * step);
}

void RotateControl::Start() {
  originalRotation = transform().localEulerAngles();
  if (Object* hole = blackHole.Get()) hole->SetActive(false);
}

void RotateControl::rotateObject() {
  // A turn asked for while one is running adds a quarter to it: the wheel always comes
  // to rest on a quarter, with its pockets facing up, right, down and left. (Started
  // from the angle of the moment, the second turn would stop the wheel between
  // quarters, where a ball in a pocket is never tipped out and no catch arrives to turn
  // it again.)
  if (turning_) {
    targetRotation.z += static_cast<float>(rotationDirection) * 90.0f;
    return;
  }
  currentRotation = transform().localEulerAngles();
  targetRotation.z = currentRotation.z + static_cast<float>(rotationDirection) * 90.0f;
  turning_ = true;
  StartSequence(RotateSteps());
}

Sequence RotateControl::RotateSteps() {
  while (true) {
    co_await WaitSeconds{0.03f};
    currentRotation.z += static_cast<float>(rotationDirection * rotationStep);
    transform().SetLocalEulerAngles(currentRotation);
    const float current = std::trunc(currentRotation.z);
    const float target = std::trunc(targetRotation.z);
    const bool goingOn = (rotationDirection < 0 && current > target) ||
                         (rotationDirection > 0 && current < target);
    if (goingOn) {
      if (DataManager* data = DataManager::instance.Get()) data->rotating = true;
      if (Object* hole = blackHole.Get()) hole->SetActive(false);
      continue;
    }
    if (DataManager* data = DataManager::instance.Get()) data->rotating = false;
    if (Object* hole = blackHole.Get()) hole->SetActive(true);
    transform().SetLocalEulerAngles(targetRotation);
    turning_ = false;
    co_return;
  }
}

void RotateControl::InitializingRotation() { transform().SetLocalEulerAngles(originalRotation); }

void WhiteHole::OnTriggerEnter(Collider& other) {
  if (other.object().tag != "Ball") return;
  if (Object* info = catchInfo.Get()) info->SetActive(false);
  StartSequence(WaitAndRotate(waitTime));
}

Sequence WhiteHole::WaitAndRotate(float seconds) {
  co_await WaitSeconds{seconds};
  if (RotateControl* rc = rotateControl.Get()) rc->rotateObject();
}

void Billboard::Start() { Follow(); }
void Billboard::Update() { Follow(); }

Object* Billboard::CameraInUse() const {
  Object* first = cam1st.Get();
  return first && first->activeInHierarchy() ? first : cam2nd.Get();
}

void Billboard::Follow() {
  Target = CameraInUse();
  if (const Object* target = Target.Get()) transform().SetRotation(target->transform().rotation());
}

void FrontOfParent::Update() {
  const Object* parent = object().parent();
  const Billboard* face = object().GetComponent<Billboard>();
  const Object* camera = face ? face->CameraInUse() : nullptr;
  if (!parent || !camera) return;
  const Vec3 towardsViewer = camera->transform().rotation().Rotate({0, 0, -1});
  transform().SetPosition(parent->transform().position() + towardsViewer * distance);
}

void SortingLayerInMeshRenderer::Start() {
  if (MeshRenderer* renderer = object().GetComponent<MeshRenderer>()) {
    renderer->sortingLayerName = sortingLayerName;
    renderer->sortingOrder = sortingOrder;
  }
}

}  // namespace brim
