// The ball machine of the main scene, in world units (x right, y up, z away from the
// camera). An air-mix machine seen from the front:
//
//     .-------------.          _________
//    /   [catcher]   \        | \ | /   |  catch part (turns -90° about z)
//   | *     ^  ^  ^   |       |  -(+)-  |
//   |spawn| wind  |   |       |- - - - -|  exit check: the pit and the bin behind it
//    \    | ^  ^  |  /        |_________|
//     '-------------'
//
// The drum is a ring of boxes about (-3, 0) with glass walls in front and behind; the
// wind column rises from its floor to below its middle; the catcher sits above the
// column, where only the crowd of a full machine pushes balls, behind a gate that stays
// shut until the full machine has mixed; a caught ball is put into
// the top pocket of the catch part in its closed chamber, tipped out into the pit by a
// quarter turn and recorded there. Every physical setting comes from
// config/main2.toml [Machine].
#include <charconv>
#include <cmath>
#include <string>
#include <utility>

#include "draw/BallManager.h"
#include "draw/Catch.h"
#include "draw/CatchWheel.h"
#include "draw/CatcherGate.h"
#include "draw/DisplayHelpers.h"
#include "draw/FinalCheck.h"
#include "draw/Spring.h"
#include "draw/WindForce.h"
#include "numbers/BallSetting.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/config/Config.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/RenderComponents.h"
#include "scenes/MachineDefaults.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "state/DataManager.h"

namespace brim {

namespace {

constexpr float kPi = 3.14159265358979f;
const Vec3 kDrumCenter{-3.0f, 0.0f, 0.0f};
constexpr float kDrumRadius = 3.0f;
constexpr float kDrumDepth = 1.1f;  // inner depth along z; room for two layers of balls
constexpr float kWall = 0.3f;
const Vec3 kCatchPartPivot{1.6f, 2.2f, 0.0f};
// The chamber around the catch wheel, measured from its hub.
constexpr float kChamberLeft = 0.85f;
constexpr float kChamberRight = 1.6f;
constexpr float kChamberTop = 1.25f;
constexpr float kDropRight = 0.15f;  // the caught ball's drop point, right of the hub

const Material kGlass{"glass", {0.75f, 0.85f, 0.95f, 0.18f}, 0.9f, false};
const Material kFrame{"frame", {0.30f, 0.33f, 0.40f, 1.0f}, 0.5f, false};
const Material kMetal{"metal", {0.62f, 0.64f, 0.70f, 1.0f}, 0.8f, false};
const Material kGlow{"glow", {1.0f, 0.85f, 0.35f, 0.8f}, 0.0f, true};
// What is only drawn: the drum's round panes, its steel rim, the light on its glass,
// the gate's face and the catcher's mouth and tube.
const Material kPane{"pane", {0.78f, 0.88f, 1.0f, 0.10f}, 0.95f, false};
const Material kRimSteel{"rimSteel", {0.70f, 0.74f, 0.82f, 1.0f}, 0.85f, false};
const Material kShine{"shine", {1.0f, 1.0f, 1.0f, 0.42f}, 0.0f, true};
const Material kGateFace{"gateFace", {0.22f, 0.26f, 0.36f, 1.0f}, 0.6f, false};
const Material kGateLight{"gateLight", {0.95f, 0.62f, 0.22f, 1.0f}, 0.0f, true};
const Material kTube{"tube", {0.80f, 0.90f, 1.0f, 0.22f}, 0.95f, false};

// A mesh without a collider.
Object& Look(Scene& scene, const std::string& name, Object* parent, MeshKind kind, Vec3 localCenter,
             Vec3 size, const Material& material, Vec3 degrees = {}) {
  Object& o = scene.CreateObject(name, parent);
  o.transform().SetLocalPosition(localCenter);
  o.transform().SetLocalEulerAngles(degrees);
  o.AddComponent<MeshRenderer>(kind, size, material);
  return o;
}

// An arc of thin flat segments in the x-y plane about `centre`, from `fromDeg` to `toDeg`.
void Arc(Scene& scene, const std::string& name, Object* parent, Vec3 centre, float radius,
         float width, float fromDeg, float toDeg, int segments, const Material& material) {
  const float step = (toDeg - fromDeg) / static_cast<float>(segments);
  const float chord = 2.0f * radius * std::sin(step * 0.5f * kPi / 180.0f);
  for (int i = 0; i < segments; ++i) {
    const float deg = fromDeg + step * (static_cast<float>(i) + 0.5f);
    const float r = deg * kPi / 180.0f;
    Look(scene, name + std::to_string(i + 1), parent, MeshKind::Box,
         centre + Vec3{radius * std::cos(r), radius * std::sin(r), 0}, {width, chord, 0.01f},
         material, {0, 0, deg});
  }
}

// A solid box: collider and mesh of the same size, turned `degreesZ` about z. Only a
// ball meeting another ball does something, so the machine's boxes report no contacts.
Object& Box(Scene& scene, const std::string& name, Object* parent, Vec3 localCenter, Vec3 size,
            float degreesZ, const Material& material, const PhysicMaterial* surface = nullptr) {
  Object& o = scene.CreateObject(name, parent);
  o.transform().SetLocalPosition(localCenter);
  o.transform().SetLocalEulerAngles({0, 0, degreesZ});
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.reportsCollisions = false;
  if (surface) box.material = *surface;
  o.AddComponent<MeshRenderer>(MeshKind::Box, size, material);
  return o;
}

Object& Volume(Scene& scene, const std::string& name, Object* parent, Vec3 localCenter, Vec3 size) {
  Object& o = scene.CreateObject(name, parent);
  o.transform().SetLocalPosition(localCenter);
  BoxCollider& box = o.AddComponent<BoxCollider>();
  box.size = size;
  box.isTrigger = true;
  return o;
}

Object& Marker(Scene& scene, const std::string& name, Object* parent, Vec3 localPosition) {
  Object& o = scene.CreateObject(name, parent);
  o.transform().SetLocalPosition(localPosition);
  return o;
}

Object& EffectTemplate(Scene& scene, const std::string& name, float diameter, Color color) {
  Object& t = scene.CreateTemplate(name);
  t.tag = "Effect";
  t.AddComponent<MeshRenderer>(MeshKind::Sphere, Vec3{diameter, diameter, diameter},
                               Material{name, color, 0.0f, true});
  return t;
}

// "#RRGGBB"; white (with a log line) for anything else.
Color ParseColor(const std::string& hex) {
  unsigned value = 0;
  const char* first = hex.data() + 1;
  const char* last = hex.data() + hex.size();
  const auto [end, ec] = hex.size() == 7 && hex[0] == '#'
                             ? std::from_chars(first, last, value, 16)
                             : std::from_chars_result{first, std::errc::invalid_argument};
  if (ec != std::errc() || end != last) {
    Log::Warning("skin colour \"" + hex + "\" is not #RRGGBB; white is used");
    return {1, 1, 1, 1};
  }
  return {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
          static_cast<float>((value >> 8) & 0xFF) / 255.0f,
          static_cast<float>(value & 0xFF) / 255.0f, 1.0f};
}

struct BallSettings {
  float mass, drag, angularDrag, friction, bounce, ccdMotionThreshold;
};

Object& BallTemplate(Scene& scene, const BallSettings& s) {
  Object& ball = scene.CreateTemplate("Ball");
  ball.tag = "Ball";
  Rigidbody& body = ball.AddComponent<Rigidbody>();
  body.mass = s.mass;
  body.drag = s.drag;
  body.angularDrag = s.angularDrag;
  body.ccdMotionThreshold = s.ccdMotionThreshold;
  body.ccdSweptSphereRadius = 0.2f;
  SphereCollider& sphere = ball.AddComponent<SphereCollider>();
  sphere.radius = 0.25f;
  sphere.material = PhysicMaterial{s.friction, s.bounce};
  ball.AddComponent<MeshRenderer>(MeshKind::Sphere, Vec3{0.5f, 0.5f, 0.5f}, Material{});
  Spring& spring = ball.AddComponent<Spring>();

  // First child: the ring shown once the catcher has taken the ball.
  Object& caught = scene.CreateObject("CaughtMark", &ball);
  caught.AddComponent<MeshRenderer>(MeshKind::Sphere, Vec3{0.62f, 0.62f, 0.62f}, kGlow);
  // The number is printed on the ball's surface (BallManager::DressBall), so it turns
  // with the ball; this text only carries it for the ball's logic and is not drawn.
  Object& label = scene.CreateObject("NumberLabel", &ball);
  TextMesh& number = label.AddComponent<TextMesh>("", 0.28f);
  number.SetEnabled(false);
  Object& fire = scene.CreateObject("FireEffect", &ball);
  fire.AddComponent<MeshRenderer>(MeshKind::Sphere, Vec3{0.7f, 0.7f, 0.7f},
                                  Material{"fire", {1.0f, 0.35f, 0.05f, 0.55f}, 0.0f, true});
  fire.SetActive(false);
  spring.numberText = &number;
  spring.fireEffect = &fire;
  return ball;
}

// Bullet's settings for the machine ([Physics]): sweep and prune on the machine's space
// and no gyroscopic term on the balls make a step cheaper; the fairness audit is of the
// machine with them.
void ApplyPhysicsSettings(Scene& scene, const Config& cfg) {
  if (PhysicsWorld* world = PhysicsWorld::Of(scene.engine())) {
    if (PhysicsBool(cfg, "sweepAndPrune"))
      world->SetWorldBounds(kMachineWorldMin, kMachineWorldMax);
    world->skipZeroGyroscopicTerm = PhysicsBool(cfg, "skipZeroGyroscopicTerm");
  }
}

// The drum: a ring of boxes and two glass walls.
void BuildDrum(Scene& scene, Object& machine, const PhysicMaterial& wallSurface) {
  Object& drum = scene.CreateObject("Drum", &machine);
  drum.transform().SetLocalPosition(kDrumCenter);
  constexpr int kSegments = 28;
  const float chord = 2.0f * (kDrumRadius + kWall) * std::sin(kPi / kSegments) * 1.15f;
  for (int i = 0; i < kSegments; ++i) {
    const float angle = 2.0f * kPi * static_cast<float>(i) / kSegments;
    const float r = kDrumRadius + kWall * 0.5f;
    Box(scene, "DrumRim" + std::to_string(i), &drum, {r * std::cos(angle), r * std::sin(angle), 0},
        {kWall, chord, kDrumDepth + 2 * kWall}, angle * 180.0f / kPi, kRimSteel, &wallSurface);
  }
  // The walls in front and behind are square colliders; what is drawn of them is a round
  // pane of clear glass that ends at the rim.
  const float side = 2.0f * (kDrumRadius + kWall);
  for (const auto& [name, z] : {std::pair{"DrumFront", -(kDrumDepth + kWall) * 0.5f},
                                std::pair{"DrumBack", (kDrumDepth + kWall) * 0.5f}}) {
    Object& wall = Box(scene, name, &drum, {0, 0, z}, {side, side, kWall}, 0, kGlass, &wallSurface);
    wall.GetComponent<MeshRenderer>()->SetEnabled(false);
    Look(scene, std::string(name) + "Pane", &wall, MeshKind::Cylinder, {},
         {side - 0.2f, kWall, side - 0.2f}, kPane, {90, 0, 0});
  }
  // Light on the front glass: a broad and a thin band along its upper left, and a glint.
  const Vec3 onGlass{0, 0, -(kDrumDepth * 0.5f + kWall) - 0.02f};
  Arc(scene, "DrumShine", &drum, onGlass, 2.62f, 0.2f, 100.0f, 170.0f, 14, kShine);
  Arc(scene, "DrumShineThin", &drum, onGlass, 2.3f, 0.07f, 112.0f, 150.0f, 8, kShine);
  Look(scene, "DrumGlint", &drum, MeshKind::Sphere, onGlass + Vec3{1.55f, 1.95f, 0},
       {0.22f, 0.22f, 0.01f}, kShine);
}

// The wind column from the floor to below the roof, aimed straight up at blackHole.
void BuildWind(Scene& scene, const Config& cfg, Object& machine) {
  Object& wind = Volume(
      scene, "WindVolume", &machine,
      kDrumCenter +
          Vec3{0, MachineFloat(cfg, "windBottom") * 0.5f + MachineFloat(cfg, "windTop") * 0.5f, 0},
      {MachineFloat(cfg, "windWidth"),
       MachineFloat(cfg, "windTop") - MachineFloat(cfg, "windBottom"), kDrumDepth});
  Object& windTarget = Marker(scene, "blackHolePoint", &machine, kDrumCenter + Vec3{0, 2.8f, 0});
  WindForce& windForce = wind.AddComponent<WindForce>();
  windForce.moveSpeed = MachineInt(cfg, "windSpeed");
  windForce.blackHole = &windTarget;
  windForce.variation = {MachineFloat(cfg, "windSway"), MachineFloat(cfg, "windSwaySeconds"),
                         MachineFloat(cfg, "windGust"), MachineFloat(cfg, "windGustSeconds")};
}

// The surface of the wheel's vanes and the housing: a caught ball arrives with the speed
// it had in the drum; they keep no bounce, so it stays in its pocket.
const PhysicMaterial kPocketSurface{0.1f, 0.0f, PhysicMaterialCombine::Average,
                                    PhysicMaterialCombine::Minimum};

struct CatchWheel {
  Object& part;
  RotateControl& rotate;
  WhiteHole& whiteHole;  // the first pocket's
};

// The catch part: a pocket that holds one ball, turned a quarter turn by RotateControl.
// A wheel of four vanes on the diagonals: four pockets, one facing up (where a caught
// ball is put), one facing right (its ball rolls off the vane below it and drops into
// the pit). A quarter turn clockwise brings the top pocket to the right and an empty
// one to the top. The housing (BuildHousing) closes the left and bottom pockets; the
// chamber's glass stands in front and behind.
CatchWheel BuildCatchWheel(Scene& scene, Object& machine) {
  Object& part = scene.CreateObject("CatchPart", &machine);
  part.transform().SetLocalPosition(kCatchPartPivot);
  Rigidbody& partBody = part.AddComponent<Rigidbody>();
  partBody.isKinematic = true;
  partBody.useGravity = false;
  constexpr float kVane = 0.62f;
  for (int i = 0; i < 4; ++i) {
    const float degrees = 45.0f + 90.0f * static_cast<float>(i);
    const float r = degrees * kPi / 180.0f;
    Box(scene, "Vane" + std::to_string(i + 1), &part,
        Vec3{std::cos(r), std::sin(r), 0} * (kVane * 0.5f), {kVane, 0.08f, 0.84f}, degrees, kMetal,
        &kPocketSurface);
    // Each pocket notices a ball put into it while it faces up.
    const float mid = (90.0f * static_cast<float>(i)) * kPi / 180.0f;
    Volume(scene, "WhiteHole" + std::to_string(i + 1), &part,
           Vec3{std::cos(mid), std::sin(mid), 0} * 0.4f, {0.3f, 0.3f, 0.3f});
  }
  Object& hub = scene.CreateObject("blackHole", &part);
  hub.AddComponent<MeshRenderer>(MeshKind::Sphere, Vec3{0.16f, 0.16f, 0.16f}, kGlow);
  RotateControl& rotate = part.AddComponent<RotateControl>();
  rotate.blackHole = &hub;
  WhiteHole* firstWhiteHole = nullptr;
  for (int i = 0; i < 4; ++i) {
    WhiteHole& hole =
        part.FindChild("WhiteHole" + std::to_string(i + 1))->AddComponent<WhiteHole>();
    hole.rotateControl = &rotate;
    if (!firstWhiteHole) firstWhiteHole = &hole;
  }
  return {part, rotate, *firstWhiteHole};
}

// The chamber around the wheel and the pit, and the bin behind the pit, in the machine's
// coordinates.
struct ChamberShape {
  float left, right, top;
  float floor;   // the pit's and the bin's floor
  float pitTop;  // the glass behind the wheel ends here
  float midX, width;
};
constexpr float kChamberPane = 0.12f;
constexpr float kInnerDepth = 0.84f;  // one ball deep, with room to roll
constexpr float kFront = -kInnerDepth * 0.5f;
constexpr float kBinBack = 3.0f;

ChamberShape ShapeOfChamber(const Config& cfg) {
  ChamberShape c{};
  c.left = kCatchPartPivot.x - kChamberLeft;
  c.right = kCatchPartPivot.x + kChamberRight;
  c.top = kCatchPartPivot.y + kChamberTop;
  c.floor = kCatchPartPivot.y - MachineFloat(cfg, "pitDepth");
  c.pitTop = kCatchPartPivot.y - 0.5f;
  c.midX = (c.left + c.right) * 0.5f;
  c.width = c.right - c.left;
  return c;
}

// The middle and the length of the span from `from` to `to`.
std::pair<float, float> Span(float from, float to) { return {(from + to) * 0.5f, to - from}; }

// The chamber: a closed box around the wheel and the pit below and to its right, glass
// in front. Behind the wheel stands glass; behind the pit the chamber runs on backwards
// into a deep bin, so the exit's push along +z carries each drawn ball away from the
// wheel and from the balls that follow. Nothing caught can leave: a caught ball either
// rides in a pocket or falls into the pit. The walls keep no bounce.
void BuildChamber(Scene& scene, Object& machine, const ChamberShape& c) {
  const PhysicMaterial deadStop{0.6f, 0.0f, PhysicMaterialCombine::Average,
                                PhysicMaterialCombine::Minimum};
  constexpr float kPane = kChamberPane;
  const auto [midY, height] = Span(c.floor, c.top);
  const auto [wheelY, wheelHeight] = Span(c.pitTop, c.top);
  const auto [pitY, pitHeight] = Span(c.floor, c.pitTop);
  const auto [binZ, binDepth] = Span(kFront, kBinBack);
  const float midX = c.midX, width = c.width, left = c.left, right = c.right;
  Box(scene, "ChamberFront", &machine, {midX, midY, kFront - kPane * 0.5f},
      {width + 2 * kPane, height + 2 * kPane, kPane}, 0, kGlass, &deadStop);
  Box(scene, "ChamberBack", &machine, {midX, wheelY, -kFront + kPane * 0.5f},
      {width, wheelHeight, kPane}, 0, kGlass, &deadStop);
  Box(scene, "ChamberLid", &machine, {midX, c.top + kPane * 0.5f, 0},
      {width + 2 * kPane, kPane, kInnerDepth}, 0, kFrame, &deadStop);
  Box(scene, "ChamberLeft", &machine, {left - kPane * 0.5f, wheelY, 0},
      {kPane, wheelHeight, kInnerDepth}, 0, kFrame, &deadStop);
  Box(scene, "ChamberRight", &machine, {right + kPane * 0.5f, wheelY, 0},
      {kPane, wheelHeight, kInnerDepth}, 0, kFrame, &deadStop);
  Box(scene, "BinLeft", &machine, {left - kPane * 0.5f, pitY, binZ}, {kPane, pitHeight, binDepth},
      0, kGlass, &deadStop);
  Box(scene, "BinRight", &machine, {right + kPane * 0.5f, pitY, binZ}, {kPane, pitHeight, binDepth},
      0, kGlass, &deadStop);
  // The bin's roof runs from the glass behind the wheel back to a slope that falls to the
  // back wall: a ball pushed into the slope is turned downwards, never up towards the
  // exit check's top.
  constexpr float kSlopeFrom = 0.6f;
  constexpr float kSlopeDrop = kBinBack - kSlopeFrom;  // at 45°
  constexpr float kThick = 0.3f;
  const auto [lidZ, lidDepth] = Span(-kFront, kSlopeFrom);
  Box(scene, "BinLid", &machine, {midX, c.pitTop + kPane * 0.5f, lidZ}, {width, kPane, lidDepth}, 0,
      kGlass, &deadStop);
  constexpr float kHalfDiagonal = 0.70710678f;
  const float slopeOut = kThick * 0.5f * kHalfDiagonal;
  Object& slope = Box(
      scene, "BinSlope", &machine,
      {midX, c.pitTop - kSlopeDrop * 0.5f + slopeOut, kSlopeFrom + kSlopeDrop * 0.5f + slopeOut},
      {width, kThick, kSlopeDrop / kHalfDiagonal}, 0, kGlass, &deadStop);
  slope.transform().SetLocalEulerAngles({45, 0, 0});
  const auto [backY, backHeight] = Span(c.floor, c.pitTop - kSlopeDrop);
  Box(scene, "BinBack", &machine, {midX, backY, kBinBack + kThick * 0.5f},
      {width + 2 * kPane, backHeight, kThick}, 0, kGlass, &deadStop);
  Box(scene, "BinFloor", &machine, {midX, c.floor - kPane * 0.5f, binZ},
      {width + 2 * kPane, kPane, binDepth}, 0, kMetal, &deadStop);
}

// The housing closes the wheel's left and bottom pockets; the right one opens onto the
// pit, so a quarter turn tips the ball out of it.
void BuildHousing(Scene& scene, Object& machine) {
  for (int i = 0; i < 6; ++i) {
    const float degrees = 157.5f + 22.5f * static_cast<float>(i);
    const float r = degrees * kPi / 180.0f;
    Box(scene, "Housing" + std::to_string(i + 1), &machine,
        kCatchPartPivot + Vec3{std::cos(r), std::sin(r), 0} * 0.72f, {0.08f, 0.3f, kInnerDepth},
        degrees, kFrame, &kPocketSurface);
  }

  // A shoulder fills the corner between the chamber's left wall and the housing's top,
  // sloping down onto the wheel outside the vanes' reach: a ball that rolls off to the
  // left comes back onto the wheel instead of resting in the corner, where no turn
  // would ever free it.
  const Vec3 from{-kChamberLeft - 0.03f, 0.75f, 0};  // inside the wall
  const Vec3 to{-0.58f, 0.45f, 0};                   // just above the housing's top end
  const Vec3 along = to - from;
  const float length = std::sqrt(along.x * along.x + along.y * along.y);
  Box(scene, "ChamberShoulder", &machine, kCatchPartPivot + (from + to) * 0.5f,
      {length, 0.08f, kInnerDepth}, std::atan2(along.y, along.x) * 180.0f / kPi, kFrame,
      &kPocketSurface);
}

// The exit check's volume fills the pit and the bin below the wheel's reach: a ball
// tipped out of the right pocket falls into it, is taken off the wheel, pushed back into
// the bin and stays inside until the machine is cleared, so the check sees each ball
// once. Its top stays a ball's radius below the glass behind the wheel, so the push
// meets no edge, and clear of the turning vanes (they reach 0.66 from the hub).
Object& BuildExitVolume(Scene& scene, Object& machine, const ChamberShape& c) {
  const auto [exitY, exitHeight] = Span(c.floor, kCatchPartPivot.y - 1.05f);
  const auto [binZ, binDepth] = Span(kFront, kBinBack);
  return Volume(scene, "FinalCheck", &machine, Vec3{c.midX, exitY, binZ},
                {c.width, exitHeight, binDepth});
}

// Below everything, and below the line (y = -10) under which a ball in play is a
// machine fault, so a ball that falls out is noticed before it comes to rest here.
// (A collider only: it is not part of the picture.)
void BuildWorldFloor(Scene& scene, Object& machine) {
  Object& worldFloor = scene.CreateObject("WorldFloor", &machine);
  worldFloor.transform().SetLocalPosition({-3, -12.0f, 0});
  BoxCollider& floorBox = worldFloor.AddComponent<BoxCollider>();
  floorBox.size = {80, 0.5f, 80};
  floorBox.reportsCollisions = false;
}

struct CatcherParts {
  Catch& catcher;
  CatcherGate& gate;
};

// The catcher at the top of the wind column, behind its gate, and the tube a caught ball
// leaves by for the drop point `toGo` above the wheel `part`.
CatcherParts BuildCatcher(Scene& scene, const Config& cfg, Object& machine,
                          const PhysicMaterial& wallSurface, const ChamberShape& chamber,
                          Object& toGo, Object& part) {
  Object& catcherObject =
      Volume(scene, "Catcher", &machine, kDrumCenter + Vec3{0, MachineFloat(cfg, "catcherY"), 0},
             {MachineFloat(cfg, "catcherWidth"), MachineFloat(cfg, "catcherHeight"), kDrumDepth});
  Catch& catcher = catcherObject.AddComponent<Catch>();
  // The gate: a block a little larger than the catcher, so no ball reaches it while the
  // machine fills and mixes; the gate takes it away once the full machine has mixed.
  Object& gateObject = scene.CreateObject("CatcherGate", &machine);
  const Vec3 mouth = catcherObject.transform().localPosition();
  const Vec3 shutterSize{MachineFloat(cfg, "catcherWidth") + 0.4f,
                         MachineFloat(cfg, "catcherHeight") + 0.4f, kDrumDepth};
  Object& shutter =
      Box(scene, "GateShutter", &gateObject, mouth, shutterSize, 0, kGateFace, &wallSurface);
  // Drawn as the door of the catcher's mouth: a lit bar across its face while it is shut.
  Look(scene, "GateLight", &shutter, MeshKind::Box, {0, 0, -shutterSize.z * 0.5f - 0.01f},
       {shutterSize.x - 0.12f, 0.1f, 0.02f}, kGateLight);
  // The tube a caught ball leaves by, drawn only (a catch moves the ball): glass from its
  // mouth above the catcher up to the rim, then a steel pipe along the drum's top and
  // into the chamber, ending in a spout over the drop point. It stays below the
  // chamber's lid, the machine's top.
  constexpr float kTubeWidth = 0.56f;
  const float mouthY = mouth.y + shutterSize.y * 0.5f;
  const float rimIn = kDrumCenter.y + kDrumRadius;
  const float tubeY = chamber.top + kChamberPane - kTubeWidth * 0.5f - 0.02f;
  const Vec3 drop = toGo.transform().localPosition();
  Look(scene, "CatcherTubeMouth", &gateObject, MeshKind::Cylinder,
       {mouth.x, (mouthY + rimIn) * 0.5f, 0}, {kTubeWidth, rimIn - mouthY, kTubeWidth}, kTube);
  Look(scene, "CatcherPipeUp", &gateObject, MeshKind::Cylinder,
       {mouth.x, (rimIn + tubeY) * 0.5f, 0}, {kTubeWidth, tubeY - rimIn, kTubeWidth}, kRimSteel);
  Look(scene, "CatcherPipeOver", &gateObject, MeshKind::Cylinder,
       {(mouth.x + drop.x) * 0.5f, tubeY, 0},
       {kTubeWidth, drop.x - mouth.x + kTubeWidth, kTubeWidth}, kRimSteel, {0, 0, 90});
  Look(scene, "CatcherSpout", &gateObject, MeshKind::Cylinder,
       {drop.x, tubeY - kTubeWidth * 0.5f, 0}, {kTubeWidth + 0.08f, 0.3f, kTubeWidth + 0.08f},
       kFrame);
  CatcherGate& gate = gateObject.AddComponent<CatcherGate>();
  gate.shutter = &shutter;
  gate.mixSeconds = MachineFloat(cfg, "gateMixSeconds");
  catcher.toGo = &toGo;
  catcher.partToRotate = &part;
  catcher.catchEffect = &EffectTemplate(scene, "CatchEffect", 0.8f, {1.0f, 0.9f, 0.4f, 0.6f});
  return {catcher, gate};
}

// The exit check on its volume, and the number of the latest drawn ball with its timing.
// The player sees that number as the ball itself, large in front of the drum
// (DrawnBallRow), so its text is not drawn.
FinalCheck& BuildExitCheck(Scene& scene, const Config& cfg, Object& machine, Object& exitObject) {
  FinalCheck& check = exitObject.AddComponent<FinalCheck>();
  check.sleepWhenStowed = PhysicsBool(cfg, "drawnBallsSleep");
  check.checkEffect = &EffectTemplate(scene, "CheckEffect", 1.0f, {0.5f, 0.9f, 1.0f, 0.6f});

  Object& bigNumber = scene.CreateObject("FinalCheckNumber", &machine);
  bigNumber.transform().SetLocalPosition(kDrumCenter + Vec3{0, 0.2f, -1.2f});
  TextMesh& bigText = bigNumber.AddComponent<TextMesh>(" ", 1.6f);
  bigText.color = {0.95f, 0.55f, 0.15f, 0.0f};
  bigText.SetEnabled(false);
  Animator& animator = bigNumber.AddComponent<Animator>();
  FinalCheckNumberControl& numberControl = bigNumber.AddComponent<FinalCheckNumberControl>();
  numberControl.FinalCheckNumberText = &bigText;
  Animator::State show;
  show.length = 2.0f;
  Ref<FinalCheckNumberControl> controlRef(&numberControl);
  show.events.push_back({0.0f, [controlRef] {
                           if (controlRef) controlRef->FadeOut();
                         }});
  show.events.push_back({1.6f, [controlRef] {
                           if (controlRef) controlRef->FinalCheckNumberReset();
                         }});
  animator.states["FinalNumberAnimation"] = show;
  animator.defaultState = "FinalNumberAnimation";
  bigNumber.SetActive(false);
  check.FinalCheckNumberText = &bigText;
  return check;
}

// The ball skins of config [[skins]]: a material each, and whether it takes the number
// range's colour; one white material when there are none.
void LoadSkins(const Config& cfg, BallManager& manager) {
  const int skins = cfg.Count("skins");
  for (int i = 0; i < skins; ++i) {
    const std::string at = "skins[" + std::to_string(i) + "]";
    Material m;
    m.name = cfg.GetString(at + ".nameEng", "skin " + std::to_string(i));
    m.color = ParseColor(cfg.GetString(at + ".color", "#FFFFFF"));
    if (cfg.Has(at + ".smoothness")) m.smoothness = cfg.GetFloat(at + ".smoothness", 0.6f);
    manager.BallMat.push_back(m);
    manager.BallMatByRange.push_back(cfg.Has(at + ".byRange") &&
                                     cfg.GetBool(at + ".byRange", false));
  }
  if (manager.BallMat.empty())
    manager.BallMat.push_back(Material{"white", {1, 1, 1, 1}, 0.6f, false});
}

// The pool: the balls' parent, where new ones drop in, and the manager that spawns them
// from the ball template.
BallManager& BuildBallPool(Scene& scene, const Config& cfg, Object& machine) {
  const BallSettings ballSettings{
      MachineFloat(cfg, "ballMass"),        MachineFloat(cfg, "ballDrag"),
      MachineFloat(cfg, "ballAngularDrag"), MachineFloat(cfg, "ballFriction"),
      MachineFloat(cfg, "ballBounce"),      MachineFloat(cfg, "ccdMotionThreshold")};
  Object& balls = scene.CreateObject("Balls", &machine);
  // New balls drop in on the left, beside the wind, and roll into the pile.
  Object& spawn =
      Marker(scene, "SpawnPoint", &machine,
             kDrumCenter + Vec3{MachineFloat(cfg, "spawnX"), MachineFloat(cfg, "spawnY"), 0});
  Object& managerObject = scene.CreateObject("BallManager", &machine);
  BallManager& manager = managerObject.AddComponent<BallManager>();
  manager.Ball = &BallTemplate(scene, ballSettings);
  manager.spawnPosition = &spawn;
  manager.parentObject = &balls;
  manager.timeBetweenWaves = MachineFloat(cfg, "timeBetweenWaves");
  return manager;
}

}  // namespace

MachineParts BuildMachine(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;
  ApplyPhysicsSettings(scene, cfg);

  Object& machine = scene.CreateObject("Machine");
  const PhysicMaterial wallSurface{MachineFloat(cfg, "wallFriction"),
                                   MachineFloat(cfg, "wallBounce")};
  BuildDrum(scene, machine, wallSurface);
  BuildWind(scene, cfg, machine);
  const CatchWheel wheel = BuildCatchWheel(scene, machine);
  // A caught ball is put above the wheel, clear of every vane, and drops into the pocket
  // facing up, whatever the wheel is doing. The point is a little right of the hub: a
  // ball that lands on one still in the pocket rolls off to the right, into the pit.
  Object& toGo = Marker(scene, "toGo", &machine, kCatchPartPivot + Vec3{kDropRight, 0.92f, 0});
  const ChamberShape chamber = ShapeOfChamber(cfg);
  BuildChamber(scene, machine, chamber);
  BuildHousing(scene, machine);
  Object& exitObject = BuildExitVolume(scene, machine, chamber);
  BuildWorldFloor(scene, machine);
  const CatcherParts catcher =
      BuildCatcher(scene, cfg, machine, wallSurface, chamber, toGo, wheel.part);
  FinalCheck& check = BuildExitCheck(scene, cfg, machine, exitObject);

  BallManager& manager = BuildBallPool(scene, cfg, machine);
  manager.RC = &wheel.rotate;
  manager.catCH = &catcher.catcher;
  manager.finalCheck = &check;
  catcher.gate.ballManager = &manager;
  LoadSkins(cfg, manager);
  if (Object* setting = scene.FindIncludingInactive("BallSetting"))
    manager.ballSetting = setting->GetComponent<BallSetting>();

  MachineParts out;
  out.ballManager = &manager;
  out.catcher = &catcher.catcher;
  out.finalCheck = &check;
  out.rotateControl = &wheel.rotate;
  out.whiteHole = &wheel.whiteHole;
  return out;
}

}  // namespace brim
