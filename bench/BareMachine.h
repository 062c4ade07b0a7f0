// BareMachine: the game's ball machine rebuilt on bare Bullet, the baseline the game's
// cost is measured against. It does the physical work of a draw and nothing else:
//  - the same bodies, taken from the game's main scene: the drum and chamber boxes as
//    static bodies, the catch wheel as one kinematic compound of its vanes, the balls as
//    spheres made from the ball template (mass, drag, CCD, surface);
//  - the same Bullet set-up as the game's physics layer (collision algorithms, the
//    materials' combining, the restitution of swept contacts; and as the main scene's
//    [Physics] settings ask: sweep and prune on the machine's bounds, no gyroscopic term
//    on the balls, drawn balls allowed to sleep);
//  - the same rules, in plain code where the game has components: the wind moves every
//    ball that stays in its volume by position, a new ball-to-ball contact kicks both
//    balls, the spawning waves, the catcher, the wheel turning in 10° steps half a
//    second after a ball reaches a pocket, the exit check with its push and its time
//    scale dip, the machine cleared for the next draw one second after the seventh
//    ball, a ball leaving the bounds restarting the draw, and a draw without a result
//    after the headless player's patience reset;
//  - the same frame: fixed steps of 1/60 s of game time at the game's time scale.
// It has no objects, components, events or transforms: only Bullet and the rules.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "draw/WindForce.h"
#include "platform/Random.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace brim {
class Scene;
}

namespace brim::bench {

// What both the game and the baseline are compared by: sums over every ball in play
// (not yet drawn), sampled once a frame.
struct MachineSample {
  double frames = 0;
  double ballFrames = 0;        // ball-frames sampled
  double height = 0;            // sum of y
  double speed = 0;             // sum of |v|
  double inWind = 0;            // ball-frames overlapping the wind volume
  double swept = 0;             // ball-frames faster than the CCD threshold (swept in a step)
  double ccdThreshold = 0.125;  // units per step
  void Add(double y, double v, bool wind, double step);
};

// An axis-free box volume in world space (a trigger).
struct BareVolume {
  btTransform pose = btTransform::getIdentity();
  btVector3 half{0, 0, 0};
  bool Overlaps(const btVector3& center, btScalar radius) const;
};

class BareMachine {
 public:
  // Reads the machine from the game's main scene (loaded, not yet run).
  explicit BareMachine(const Scene& scene, int32_t seed);
  ~BareMachine();
  BareMachine(const BareMachine&) = delete;
  BareMachine& operator=(const BareMachine&) = delete;

  // One frame of `seconds` real time: the fixed steps of the scaled time, then the
  // frame's timers (waves, spawns, wheel turns, time scale, result).
  void RunFrame(double seconds);
  // The draw starts: after the start effect (1.1 s at time scale 1) the catcher is on
  // and the time scale is 3, as the start button does.
  void PressStart();
  void SetTimeScale(float scale) { timeScale_ = scale; }

  int draws() const { return draws_; }
  int faults() const { return faults_; }
  int64_t steps() const { return steps_; }
  double gameTime() const { return time_; }
  const std::vector<double>& drawSeconds() const { return drawSeconds_; }
  void Sample(MachineSample& out) const;

 private:
  static constexpr int kVolumes = 8;
  static constexpr int kMaxNumber = 64;
  struct Ball {
    int number = 0;
    std::unique_ptr<btRigidBody> body;
    bool drawn = false;       // passed the exit: no kicks, out of the bounds watch
    bool carried = false;     // rides the wheel: turns with it
    btVector3 move{0, 0, 0};  // teleport before the next step (the wind)
    bool placing = false;     // caught: placed at placeAt before the next step
    btVector3 placeAt{0, 0, 0};
    int64_t lastOverlap[kVolumes];  // trigger pairs: last step it overlapped each volume
  };
  enum class Volume { Wind, Catcher, Pocket, Exit };

  void Step();
  void Triggers();
  void PocketStay(size_t volume);
  void Contacts();
  void Spawn();
  void Clear();
  void TurnWheel(float degrees);
  void OnEnter(Volume kind, Ball& ball);
  void EndFrame();

  // Bullet, set up as the game's world is.
  btDefaultCollisionConfiguration config_;
  btSphereBoxCollisionAlgorithm::CreateFunc sphereBox_;
  btSphereBoxCollisionAlgorithm::CreateFunc boxSphere_;
  btCollisionDispatcher dispatcher_{&config_};
  // The broadphase, gyroscopic term and sleep of drawn balls as the game's world has them.
  std::unique_ptr<btBroadphaseInterface> broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  detail::DynamicsWorld world_;

  bool skipGyroscopicTerm_ = false;
  bool drawnBallsSleep_ = false;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> statics_;
  btCollisionObject* shutter_ = nullptr;  // the catcher's gate, one of statics_
  double gateMixSeconds_ = 8;
  double gateMixedFor_ = 0;
  bool gateOpen_ = false;
  bool setComplete_ = false;
  double heldSince_[kVolumes];  // since when a ball lies in a pocket facing up; -1: none
  double lastHeld_[kVolumes] = {};
  int pendingTurns_ = 0;           // wheel turns asked for during a turn
  double restBetweenTurns_ = 0.5;  // on the quarter before the next of them
  std::unique_ptr<btCompoundShape> wheelShape_;
  std::unique_ptr<btRigidBody> wheel_;
  std::vector<Ball> balls_;  // never more than kMaxNumber: byNumber_ points into it
  Ball* byNumber_[kMaxNumber] = {};

  // The machine's settings, read from the scene.
  float ballRadius_ = 0.25f, ballMass_ = 1, ballDrag_ = 0, ballAngularDrag_ = 0;
  float ccdThreshold_ = 0.125f, ccdRadius_ = 0.2f;
  float kickMin_ = 0.1f, kickMax_ = 1.0f;
  float windSpeed_ = 10;
  Vec3 windOrigin_{0, 0, 0}, windAim_{0, 1, 0};
  WindVariation windVariation_;
  btVector3 spawnAt_{0, 0, 0}, toGo_{0, 0, 0}, pivot_{0, 0, 0};
  float waveSeconds_ = 5;
  int maxCount_ = 45;
  int rotationDirection_ = -1, rotationStep_ = 10;
  float pocketWait_ = 0.5f;
  btScalar ballFriction_ = 0, ballBounce_ = 0;
  int ballCode_ = 0, drawnCode_ = 0;

  std::vector<BareVolume> volumes_;
  std::vector<Volume> kinds_;
  std::vector<BareVolume> pocketsAtRest_;  // the pockets' volumes at wheel angle 0
  std::vector<std::pair<int, int>> touching_, touchingNow_;
  std::vector<std::pair<int, btVector3>> pushes_;  // forces for the next step

  Random random_;
  double time_ = 0;
  double accumulator_ = 0;
  float timeScale_ = 1;
  int64_t steps_ = 0;
  float wheelDegrees_ = 0;
  float turnCurrent_ = 0, turnTarget_ = 0;
  std::vector<double> turns_;          // next step of each running turn
  std::vector<double> pocketWaits_;    // when a turn starts
  std::vector<double> spawners_;       // next spawn of each running wave
  std::vector<double> scaleRestores_;  // when each running time scale dip ends
  float scaleBeforeDips_ = 1;
  double countdown_ = 0;
  double resultDue_ = -1;
  double startDue_ = -1;
  double drawStart_ = 0;
  bool catcherOn_ = false;
  bool drawing_ = false;
  bool clearAtEnd_ = false;
  int currentCount_ = 0;
  int caught_ = 0;
  int drawn_ = 0;
  int firstSix_[6] = {};
  int draws_ = 0;
  int faults_ = 0;
  std::vector<double> drawSeconds_;
};

}  // namespace brim::bench
