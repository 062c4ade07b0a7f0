/*
 * Turns labels to the camera in use, offsets them towards it through the Billboard on the same
 * object, and copies sorting settings to a mesh renderer at start.
 */
#include "draw/DisplayHelpers.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderComponents.h"

namespace brim {

void Billboard::Start() { Follow(); }
void Billboard::Update() { Follow(); }

Object* Billboard::CameraInUse() const {
  Object* first = cam1st.Get();
  return first && first->activeInHierarchy() ? first : cam2nd.Get();
}

void Billboard::Follow() {
  Target = CameraInUse();
  // Copies the camera's rotation rather than aiming at its position, so labels stay parallel to
  // the view.
  if (const Object* target = Target.Get()) transform().SetRotation(target->transform().rotation());
}

void FrontOfParent::Update() {
  const Object* parent = object().parent();
  const Billboard* face = object().GetComponent<Billboard>();
  const Object* camera = face ? face->CameraInUse() : nullptr;
  if (!parent || !camera) return;
  // With an unrotated camera this is (0, 0, -1): a distance of 0.26 puts the label at the parent's
  // z minus 0.26.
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
