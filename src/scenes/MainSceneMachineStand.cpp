// The body the ball machine stands in: a dark plate behind the glass drum (the balls
// read against it on every skin), a plate behind the catch chamber, the drum's neck, a
// column under the chamber and a broad base with a lit trim. Meshes only, with no
// colliders: nothing here takes part in the physics, and every piece lies outside the
// space a ball can reach (behind the drum's back glass, below the drum and the pit).
#include <string>

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/render/RenderComponents.h"
#include "scenes/Scenes.h"

namespace brim {

namespace {

const Material kPlate{"standPlate", {0.16f, 0.22f, 0.38f, 1.0f}, 0.3f, false};
const Material kBody{"standBody", {0.30f, 0.34f, 0.44f, 1.0f}, 0.5f, false};
const Material kBase{"standBase", {0.20f, 0.23f, 0.31f, 1.0f}, 0.4f, false};
const Material kTrim{"standTrim", {0.95f, 0.62f, 0.22f, 1.0f}, 0.0f, true};

Object& Piece(Scene& scene, const std::string& name, Object& parent, MeshKind kind, Vec3 at,
              Vec3 size, const Material& material, Vec3 degrees = {}) {
  Object& o = scene.CreateObject(name, &parent);
  o.transform().SetLocalPosition(at);
  o.transform().SetLocalEulerAngles(degrees);
  o.AddComponent<MeshRenderer>(kind, size, material);
  return o;
}

}  // namespace

void BuildMachineStand(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  Object& stand = scene.CreateObject("MachineStand");
  // Behind the drum (its back glass ends at z = 0.85) and the chamber's bin (z = 3.3).
  Piece(scene, "DrumBackplate", stand, MeshKind::Cylinder, {-3.0f, 0.0f, 1.4f}, {7.4f, 0.2f, 7.4f},
        kPlate, {90, 0, 0});
  Piece(scene, "ChamberBackplate", stand, MeshKind::Box, {1.98f, 1.15f, 3.6f}, {3.1f, 5.0f, 0.2f},
        kPlate);
  // Below the drum's rim (y = -3.3) and the pit's floor (y = -1.1).
  Piece(scene, "StandNeck", stand, MeshKind::Box, {-3.0f, -4.2f, 0.2f}, {1.8f, 1.8f, 1.4f}, kBody);
  Piece(scene, "ChamberColumn", stand, MeshKind::Box, {1.98f, -3.2f, 0.6f}, {2.6f, 3.8f, 1.6f},
        kBody);
  // The base and its foot stay within the machine's width (x from -6.3 to 3.3).
  Piece(scene, "StandBase", stand, MeshKind::Box, {-1.5f, -5.6f, 0.4f}, {9.2f, 1.0f, 2.6f}, kBase);
  Piece(scene, "StandTrim", stand, MeshKind::Box, {-1.5f, -5.25f, -0.92f}, {9.0f, 0.12f, 0.06f},
        kTrim);
  Piece(scene, "StandFoot", stand, MeshKind::Box, {-1.5f, -6.5f, 0.4f}, {9.4f, 0.8f, 2.8f}, kPlate);
}

}  // namespace brim
