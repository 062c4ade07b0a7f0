// Display helpers that keep the machine's labels and meshes readable: a label facing
// the camera (Billboard), a ball's number kept in front of its ball (FrontOfParent), a
// mesh in the sprites' drawing order (SortingLayerInMeshRenderer).
#pragma once

#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace brim {

class Object;

// Keeps its object facing the camera in use: cam1st when active, else cam2nd.
class Billboard : public ComponentOf<Billboard> {
 public:
  BRIM_COMPONENT(Billboard)
  Ref<Object> Target;  // the camera followed
  Ref<Object> cam1st;
  Ref<Object> cam2nd;

  // cam1st when it is active, else cam2nd.
  Object* CameraInUse() const;

  void Start() override;
  void Update() override;
  bool DisplayOnly() const override { return true; }

 private:
  void Follow();
};

// Keeps a label on the viewer's side of its spinning parent (a ball's number), `distance`
// from the parent's centre towards the camera its Billboard follows, so the number is
// never hidden behind its own ball. Hook: Update.
class FrontOfParent : public ComponentOf<FrontOfParent> {
 public:
  BRIM_COMPONENT(FrontOfParent)
  float distance = 0.26f;

  void Update() override;
  bool DisplayOnly() const override { return true; }
};

// Puts the object's mesh into the drawing order of the flat sprites around it.
class SortingLayerInMeshRenderer : public ComponentOf<SortingLayerInMeshRenderer> {
 public:
  BRIM_COMPONENT(SortingLayerInMeshRenderer)
  std::string sortingLayerName;
  int32_t sortingOrder = 0;

  void Start() override;
};

}  // namespace brim
