// The body the ball machine stands in: a dark plate behind the glass drum (the balls
// read against it on every skin), a plate behind the catch chamber, the drum's neck, a
// column under the chamber, a broad base with a lit trim and a plinth under its foot.
// Meshes only, with no colliders: nothing here takes part in the physics, and every piece
// lies outside the space a ball can reach (behind the drum's back glass, below the drum
// and the pit).
#include <string>

#include "draw/BallManager.h"
#include "draw/DrawnBallRow.h"
#include "draw/FinalCheck.h"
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
const Material kShelf{"shelf", {0.12f, 0.15f, 0.24f, 1.0f}, 0.7f, false};
const Material kShelfGlass{"shelfGlass", {0.80f, 0.88f, 0.98f, 0.22f}, 0.9f, false};

// The row of drawn balls on a shelf in front of the stand's base (its top is y = -5.1,
// its front z = -0.9), below the drum and the chamber.
constexpr float kRowBall = 0.9f;  // diameter of a ball in the row
constexpr float kRowStep = 1.06f;
constexpr float kBonusGap = 0.5f;
constexpr float kRowCentreX = -1.5f;
constexpr float kShelfTop = -5.1f;
constexpr float kRowZ = -1.35f;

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
  // The plinth under the foot, as far down as a 9:21 screen shows below the machine (a
  // 9:16 one hides it under the menu's sheet and the draw's controls).
  Piece(scene, "StandPlinth", stand, MeshKind::Box, {-1.5f, -11.4f, 0.6f}, {9.0f, 9.0f, 2.4f},
        kBase);
}

DrawnBallRow& BuildDrawnBallRow(MainSceneParts& parts, const MachineParts& machine) {
  Scene& scene = parts.scene;
  Object& row = scene.CreateObject("DrawnBallRow");
  Piece(scene, "DrawnBallShelf", row, MeshKind::Box, {kRowCentreX, kShelfTop - 0.05f, kRowZ + 0.2f},
        {8.8f, 0.1f, 1.4f}, kShelf);
  Piece(scene, "DrawnBallShelfLip", row, MeshKind::Box,
        {kRowCentreX, kShelfTop + 0.12f, kRowZ - 0.5f}, {8.8f, 0.34f, 0.05f}, kShelfGlass);
  DrawnBallRow& show = row.AddComponent<DrawnBallRow>();
  show.exitCheck = machine.finalCheck;
  machine.finalCheck->revealRow = &show;
  show.machine = machine.ballManager;
  // In front of the drum's glass (z = -0.85), over its middle.
  show.revealAt = {-3.0f, 0.1f, -2.4f};
  show.revealScale = 2.9f;
  const float width = 6.0f * kRowStep + kBonusGap;
  for (size_t k = 0; k < DrawnBallRow::kBalls; ++k) {
    const float x =
        kRowCentreX - width * 0.5f + static_cast<float>(k) * kRowStep + (k == 6 ? kBonusGap : 0.0f);
    Object& ball = Piece(scene, "DrawnBall" + std::to_string(k + 1), row, MeshKind::Sphere,
                         {x, kShelfTop + kRowBall * 0.5f, kRowZ}, {1, 1, 1}, Material{});
    ball.transform().SetLocalScale({kRowBall, kRowBall, kRowBall});
    show.balls[k] = &ball;
  }
  // The bonus ball stands apart after a plus, as in the slots.
  Object& plus = scene.CreateObject("DrawnBallPlus", &row);
  plus.transform().SetLocalPosition(
      {kRowCentreX - width * 0.5f + 5.5f * kRowStep + kBonusGap * 0.5f, kShelfTop + kRowBall * 0.5f,
       kRowZ});
  plus.AddComponent<TextMesh>("+", 0.55f).color = {0.85f, 0.88f, 0.95f, 1};
  show.plus = &plus;
  return show;
}

}  // namespace brim
