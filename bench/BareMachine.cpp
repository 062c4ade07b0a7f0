/*
 * Plays ball draws directly on Bullet. The constructor reads the scene once, turning solid boxes
 * into static bodies or parts of the wheel, and trigger boxes into volumes that are tested by
 * hand. RunFrame scales the time, runs Step up to eight times and then EndFrame once. A step
 * applies the forces and teleports queued earlier, advances Bullet, then lets Triggers and
 * Contacts queue new ones, so their pushes and moves take effect in the next step. Timers hold
 * game times that EndFrame compares with time_, and a fault or a result sets clearAtEnd_, which
 * empties the machine at the end of that frame.
 */
#include "BareMachine.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/Autoplay.h"
#include "draw/BallManager.h"
#include "draw/Catch.h"
#include "draw/CatchWheel.h"
#include "draw/CatcherGate.h"
#include "draw/FinalCheck.h"
#include "draw/Spring.h"
#include "draw/WindForce.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "scenes/Scenes.h"

namespace brim::bench {

namespace {

constexpr double kStep = 1.0 / 60.0;  // game seconds per physics step
// A frame of 1/60 s at time scale 3 needs three steps, so this cap matters for long frames or
// larger scales.
constexpr int kMaxSubsteps = 8;
// Half the minimum, so that steps_ - kNever still fits in 64 bits; with the full minimum the
// subtraction would overflow.
constexpr int64_t kNever = std::numeric_limits<int64_t>::min() / 2;
// A ball last seen inside at step 100 is still counted inside at 101 and 102 and has left at 103,
// so a one-step gap at the edge does not count as a second entry.
constexpr int kExitSteps = 3;  // steps apart that end a trigger overlap
constexpr double kStallSeconds = Autoplay::kStallSeconds;
// Bullet keeps contact points for shapes that are near but still apart; a point counts as a touch
// up to this distance.
constexpr btScalar kTouch = 0.01f;

// Scale is left out, since a Bullet transform holds rotation and position alone; the constructor
// puts it into the half extents.
btTransform PoseOf(const Object& o) {
  return btTransform(detail::ToBt(o.transform().rotation()),
                     detail::ToBt(o.transform().position()));
}

// Parents come before their children, and that order decides which volume gets which index and
// which vane gives the wheel its surface.
void Walk(const Object& o, std::vector<const Object*>& out) {
  out.push_back(&o);
  for (const auto& c : o.children()) Walk(*c, out);
}

// The object itself counts too, so a box on the same object as the Rigidbody is a wheel part.
bool UnderRigidbody(const Object& o) {
  for (const Object* a = &o; a; a = a->parent())
    if (a->GetComponent<Rigidbody>()) return true;
  return false;
}

// The origin is the pivot, so points in this frame are offsets from the wheel's axis, and the turn
// is about z.
btTransform WheelPose(const btVector3& pivot, float degrees) {
  return btTransform(btQuaternion(btVector3(0, 0, 1), degrees * SIMD_PI / 180.0f), pivot);
}

}  // namespace

// A ball counts as swept when it covers more than the threshold in one step: at 0.125 units and
// 1/60 s that means faster than 7.5 units per second. The frame count is left to the caller, as
// one frame adds many balls.
void MachineSample::Add(double y, double v, bool wind, double step) {
  ++ballFrames;
  height += y;
  speed += v;
  inWind += wind ? 1 : 0;
  swept += v * step > ccdThreshold ? 1 : 0;
}

bool BareVolume::Overlaps(const btVector3& center, btScalar radius) const {
  return detail::SphereBox(center, radius, pose, half);  // the game's trigger test
}

namespace {
// The broadphase the game's world uses for the scene: sweep and prune on the machine's
// bounds when the scene asked for it, else Bullet's tree.
std::unique_ptr<btBroadphaseInterface> BroadphaseAsTheGames(const Scene& scene) {
  const PhysicsWorld* game = PhysicsWorld::Of(scene.engine());
  if (game && game->sweepAndPrune())
    return std::make_unique<detail::SweepBroadphase>(
        detail::ToBt(kMachineWorldMin), detail::ToBt(kMachineWorldMax),
        static_cast<unsigned short>(PhysicsWorld::kSweepBodies));
  return std::make_unique<btDbvtBroadphase>();
}
}  // namespace

// The scene is walked in several passes because the box loop needs the shutter and the wheel's
// pivot beforehand. Settings that the scene does not supply keep the defaults from the class.
BareMachine::BareMachine(const Scene& scene, int32_t seed)
    : broadphase_(BroadphaseAsTheGames(scene)),
      world_(&dispatcher_, broadphase_.get(), &solver_, &config_) {
  if (const PhysicsWorld* game = PhysicsWorld::Of(scene.engine()))
    skipGyroscopicTerm_ = game->skipZeroGyroscopicTerm;
  // Zero is a valid game time, so "not held" has to be negative.
  std::fill(std::begin(heldSince_), std::end(heldSince_), -1.0);
  // Bullet looks up the algorithm by the ordered pair of shape types; the swapped flag tells this
  // one that the box comes first and the sphere second.
  boxSphere_.m_swapped = true;
  dispatcher_.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, &sphereBox_);
  dispatcher_.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, &boxSphere_);
  world_.setGravity(btVector3(0, btScalar(-9.81), 0));
  // Bullet then refreshes the bounds of active objects alone. The sleeping statics cost nothing
  // here, but a body that is moved has to be active for its bounds to follow.
  world_.setForceUpdateAllAabbs(false);
  // These callbacks are global to Bullet, so they apply to every world in the process, not just to
  // this one.
  gCalculateCombinedFrictionCallback = &detail::CombinedFriction;
  gCalculateCombinedRestitutionCallback = &detail::CombinedRestitution;
  random_.InitState(seed);
  // byNumber_ points at elements of this vector. With the room reserved, adding up to kMaxNumber
  // balls does not move the earlier ones, and clearing keeps the capacity.
  balls_.reserve(kMaxNumber);

  std::vector<const Object*> all;
  for (const auto& root : scene.roots()) Walk(*root, all);
  const Object* shutterObject = nullptr;
  for (const Object* o : all)
    if (const auto* gate = o->GetComponent<CatcherGate>()) {
      shutterObject = gate->shutter.Get();
      gateMixSeconds_ = gate->mixSeconds;
    }
  const Object* wheelObject = nullptr;
  for (const Object* o : all)
    if (const auto* rc = o->GetComponent<RotateControl>()) {
      wheelObject = o;
      rotationDirection_ = rc->rotationDirection;
      restBetweenTurns_ = rc->restBetweenTurns;
      rotationStep_ = rc->rotationStep;
      pivot_ = detail::ToBt(o->transform().position());
    }
  wheelShape_ = std::make_unique<btCompoundShape>(false);
  // Turns world poses into poses relative to the wheel at angle 0: with the pivot at (0, 5, 0), a
  // vane at (1, 5, 0) becomes (1, 0, 0).
  const btTransform wheelInverse = WheelPose(pivot_, 0).inverse();
  for (const Object* o : all) {
    const auto* box = o->GetComponent<BoxCollider>();
    if (!box) continue;
    const Vec3 s = o->transform().lossyScale();
    const Vec3 size = box->size;
    // Bullet boxes take half extents: a size of 2 at scale 3 gives 3.
    const btVector3 half(size.x * s.x * 0.5f, size.y * s.y * 0.5f, size.z * s.z * 0.5f);
    btTransform pose = PoseOf(*o);
    pose.setOrigin(pose * detail::ToBt(box->center));
    if (box->isTrigger) {
      // lastOverlap, heldSince_ and lastHeld_ have kVolumes slots and are indexed by volume, so
      // further triggers are left out.
      if (volumes_.size() >= kVolumes) continue;
      BareVolume v{pose, half};
      if (const auto* wind = o->GetComponent<WindForce>()) {
        windSpeed_ = static_cast<float>(wind->moveSpeed);
        windVariation_ = wind->variation;
        windOrigin_ = o->transform().position();
        if (const Object* target = wind->blackHole.Get()) windAim_ = target->transform().position();
        kinds_.push_back(Volume::Wind);
      } else if (const auto* c = o->GetComponent<Catch>()) {
        if (const Object* target = c->toGo.Get())
          toGo_ = detail::ToBt(target->transform().position());
        kinds_.push_back(Volume::Catcher);
      } else if (const auto* hole = o->GetComponent<WhiteHole>()) {
        pocketWait_ = hole->waitTime;
        v.pose = wheelInverse * pose;  // relative to the wheel
        kinds_.push_back(Volume::Pocket);
      } else if (const auto* exit = o->GetComponent<FinalCheck>()) {
        drawnBallsSleep_ = exit->sleepWhenStowed;
        kinds_.push_back(Volume::Exit);
      } else {
        // Skips the push below as well: volumes_ and kinds_ must stay the same length, as one
        // index serves both.
        continue;
      }
      volumes_.push_back(v);
      continue;
    }
    const PhysicMaterial surface = box->material.value_or(PhysicMaterial{});
    shapes_.push_back(std::make_unique<btBoxShape>(half));
    // A vane becomes a child of the compound and gets no body of its own, so its own surface is
    // not used here.
    if (wheelObject && UnderRigidbody(*o)) {
      wheelShape_->addChildShape(wheelInverse * pose, shapes_.back().get());
      continue;
    }
    auto body = std::make_unique<btCollisionObject>();
    body->setCollisionShape(shapes_.back().get());
    body->setWorldTransform(pose);
    body->setInterpolationWorldTransform(pose);
    body->setFriction(surface.friction);
    body->setRestitution(surface.bounciness);
    body->setUserIndex2(detail::MaterialCode(surface));
    // The mask leaves out the static group, so the walls form no pairs with each other or with the
    // kinematic wheel.
    world_.addCollisionObject(body.get(), btBroadphaseProxy::StaticFilter,
                              btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    // Asleep, the body is passed over when Bullet refreshes bounds; those computed when it was
    // added stay right because it does not move.
    body->forceActivationState(ISLAND_SLEEPING);
    if (o == shutterObject) shutter_ = body.get();  // in the world while the gate is shut
    statics_.push_back(std::move(body));
  }
  // A copy of all the volumes, so that a pocket has the same index here as in volumes_.
  pocketsAtRest_ = volumes_;
  if (wheelObject) {
    // The wheel's one surface: the first vane's material, as a compound body has.
    PhysicMaterial surface;
    for (const Object* o : all)
      if (const auto* box = o->GetComponent<BoxCollider>();
          box && !box->isTrigger && box->material && UnderRigidbody(*o)) {
        surface = *box->material;
        break;
      }
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, wheelShape_.get());
    wheel_ = std::make_unique<btRigidBody>(info);
    wheel_->setWorldTransform(WheelPose(pivot_, 0));
    wheel_->setInterpolationWorldTransform(WheelPose(pivot_, 0));
    // Kinematic rather than static: Bullet then works out the wheel's velocity from its change of
    // pose, and the vanes can drive the balls they hit.
    wheel_->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
    // A sleeping wheel would get neither its velocity nor its bounds updated after a turn.
    wheel_->forceActivationState(DISABLE_DEACTIVATION);
    wheel_->setFriction(surface.friction);
    wheel_->setRestitution(surface.bounciness);
    wheel_->setUserIndex2(detail::MaterialCode(surface));
    world_.addRigidBody(wheel_.get());
  }

  for (const Object* o : all)
    if (const auto* manager = o->GetComponent<BallManager>()) {
      waveSeconds_ = manager->timeBetweenWaves;
      maxCount_ = manager->MaxCount;
      if (const Object* spawn = manager->spawnPosition.Get())
        spawnAt_ = detail::ToBt(spawn->transform().position());
      if (const Object* ball = manager->Ball.Get()) {
        const auto* rb = ball->GetComponent<Rigidbody>();
        const auto* sphere = ball->GetComponent<SphereCollider>();
        const auto* spring = ball->GetComponent<Spring>();
        if (rb) {
          ballMass_ = rb->mass;
          ballDrag_ = rb->drag;
          ballAngularDrag_ = rb->angularDrag;
          ccdThreshold_ = rb->ccdMotionThreshold;
          ccdRadius_ = rb->ccdSweptSphereRadius;
        }
        PhysicMaterial surface;
        if (sphere) {
          ballRadius_ = sphere->radius;
          surface = sphere->material.value_or(PhysicMaterial{});
        }
        ballFriction_ = surface.friction;
        ballBounce_ = surface.bounciness;
        ballCode_ = detail::MaterialCode(surface);
        drawnCode_ = detail::MaterialCode(PhysicMaterial{});
        if (spring) {
          kickMin_ = spring->minRandomRange;
          kickMax_ = spring->maxRandomRange;
        }
      }
    }
  // Must stay the last shape added, as Spawn takes shapes_.back() for the ball. All balls share
  // it.
  shapes_.push_back(std::make_unique<btSphereShape>(ballRadius_));
}

// The bodies and shapes are declared after world_ and so are destroyed before it; they have to
// leave the world first.
BareMachine::~BareMachine() {
  Clear();
  if (wheel_) world_.removeRigidBody(wheel_.get());
  for (auto& s : statics_) world_.removeCollisionObject(s.get());
}

void BareMachine::PressStart() { startDue_ = time_ + 1.1; }

// Takes the ball's number from currentCount_, which the caller must already have raised: numbers
// start at 1, and Contacts treats 0 and below as not a ball.
void BareMachine::Spawn() {
  btSphereShape* shape = static_cast<btSphereShape*>(shapes_.back().get());
  btVector3 inertia(0, 0, 0);
  shape->calculateLocalInertia(ballMass_, inertia);
  btRigidBody::btRigidBodyConstructionInfo info(ballMass_, nullptr, shape, inertia);
  info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), spawnAt_);
  Ball ball;
  ball.number = currentCount_;
  ball.body = std::make_unique<btRigidBody>(info);
  btRigidBody& b = *ball.body;
  // Bullet multiplies the velocity by (1 - damping)^dt, so this damping gives exp(-drag * dt). A
  // drag of 1 becomes about 0.632 and leaves 37% of the speed after one second.
  b.setDamping(1 - std::exp(-ballDrag_), 1 - std::exp(-ballAngularDrag_));
  b.forceActivationState(DISABLE_DEACTIVATION);
  b.setCcdMotionThreshold(ccdThreshold_);
  b.setCcdSweptSphereRadius(ccdRadius_);
  b.setFriction(ballFriction_);
  b.setRestitution(ballBounce_);
  b.setUserIndex2(ballCode_);
  b.setUserIndex(ball.number);
  // A sphere's gyroscopic term is zero: solved for or not, as the game's world does.
  if (skipGyroscopicTerm_) b.setFlags(b.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  // Makes the first overlap with any volume count as an entry.
  std::fill(std::begin(ball.lastOverlap), std::end(ball.lastOverlap), kNever);
  world_.addRigidBody(&b);
  // The body stays where it is on the heap when the Ball is moved, so the pointer held by the
  // world remains valid.
  balls_.push_back(std::move(ball));
  const int number = balls_.back().number;
  if (number > 0 && number < kMaxNumber) byNumber_[number] = &balls_.back();
}

// Removes the bodies from the world before destroying them. Old contacts and pushes go too, since
// they are keyed by number and the next set uses the same numbers. Counters and timers are left to
// the caller.
void BareMachine::Clear() {
  for (Ball& ball : balls_) world_.removeRigidBody(ball.body.get());
  balls_.clear();
  std::fill(std::begin(byNumber_), std::end(byNumber_), nullptr);
  touching_.clear();
  pushes_.clear();
}

// Takes an absolute angle, but carries the balls by the difference from the last one.
void BareMachine::TurnWheel(float degrees) {
  if (!wheel_) return;
  const float delta = degrees - wheelDegrees_;
  wheelDegrees_ = degrees;
  const btTransform pose = WheelPose(pivot_, degrees);
  wheel_->setWorldTransform(pose);
  // Bullet takes the wheel's velocity from the gap between these two poses. A 10 degree step keeps
  // the gap and so pushes the balls; a jump, such as a reset from -90 to 0, closes it, or the
  // vanes would strike at enormous speed.
  if (std::fabs(delta) > 45.0f) wheel_->setInterpolationWorldTransform(pose);
  // A caught ball is a child of the wheel: its pose turns with it.
  const btTransform turn = WheelPose(pivot_, 0) *
                           btTransform(btQuaternion(btVector3(0, 0, 1), delta * SIMD_PI / 180.0f)) *
                           WheelPose(pivot_, 0).inverse();
  // The turn goes around the pivot: with the pivot at (0, 5, 0) and a change of +90 degrees, a
  // ball at (1, 5, 0) goes to (0, 6, 0).
  for (Ball& ball : balls_) {
    if (!ball.carried) continue;
    if (ball.placing) {  // caught in this frame: its place at the catch turns with the wheel
      ball.placeAt = turn * ball.placeAt;
      continue;
    }
    const btTransform moved = turn * ball.body->getWorldTransform();
    ball.body->setWorldTransform(moved);
    ball.body->setInterpolationWorldTransform(moved);
  }
}

// Runs on the first step of an overlap. It may be called while Triggers walks balls_, so it must
// not add or remove balls; a clear is asked for through clearAtEnd_.
void BareMachine::OnEnter(Volume kind, Ball& ball) {
  btRigidBody& b = *ball.body;
  switch (kind) {
    case Volume::Wind:
      return;
    case Volume::Catcher: {
      ++caught_;
      ball.placeAt = toGo_;
      ball.placing = true;
      // Drops the wind gathered earlier in this pass, which was meant for the place the ball is
      // leaving.
      ball.move.setZero();
      ball.carried = true;
      return;
    }
    case Volume::Pocket:
      pocketWaits_.push_back(time_ + pocketWait_);
      return;
    case Volume::Exit: {
      ball.carried = false;
      b.setFriction(PhysicMaterial{}.friction);
      b.setRestitution(PhysicMaterial{}.bounciness);
      b.setUserIndex2(drawnCode_);
      // Contact points store friction and restitution combined when they were made. Freeing the
      // ball's cached contacts makes the next step build them from the new surface.
      if (b.getBroadphaseHandle())
        broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(b.getBroadphaseHandle(),
                                                                    &dispatcher_);
      // Pushed into the bin, where it may fall asleep once it rests, as the game's exit does.
      auto stow = [&] {
        // The force lasts one step: 60 for 1/60 s gives a ball of mass 1 about 1 unit per second
        // along z.
        pushes_.push_back({ball.number, btVector3(0, 0, 60)});
        if (drawnBallsSleep_ && b.getActivationState() == DISABLE_DEACTIVATION)
          b.forceActivationState(ACTIVE_TAG);
      };
      if (setComplete_) {  // the set stays as drawn until the machine is cleared
        ball.drawn = true;
        stow();
        return;
      }
      // The unused slots of firstSix_ hold 0, which matches no ball, as numbers start at 1.
      const bool twice =
          ball.drawn || std::find(firstSix_, firstSix_ + 6, ball.number) != firstSix_ + 6;
      ball.drawn = true;
      if (twice) {
        ++faults_;
        clearAtEnd_ = true;
        return;
      }
      stow();
      // Dips that overlap restore the scale from before the first of them.
      if (scaleRestores_.empty()) scaleBeforeDips_ = timeScale_;
      // Measured in game time, so at scale 0.8 the dip lasts 1.875 s of real time.
      scaleRestores_.push_back(time_ + 1.5);
      timeScale_ = 0.8f;
      const int n = ++drawn_;
      if (n <= 6) {
        firstSix_[n - 1] = ball.number;
        return;
      }
      // The seventh ball completes the set. It needs no slot in firstSix_, because setComplete_
      // stops the check for repeats from here on.
      drawn_ = 0;
      setComplete_ = true;
      resultDue_ = time_ + 1.0;
      return;
    }
  }
}

void BareMachine::Triggers() {
  const btTransform wheelPose = WheelPose(pivot_, wheelDegrees_);
  // Computed from the pose at rest every time, so rounding errors do not build up over many turns.
  for (size_t v = 0; v < volumes_.size(); ++v)
    if (kinds_[v] == Volume::Pocket) volumes_[v].pose = wheelPose * pocketsAtRest_[v].pose;
  // The game's wind, varied in time as the game varies it (time of this step).
  const btVector3 wind =
      detail::ToBt(WindPush(windOrigin_, windAim_, windSpeed_, windVariation_,
                            static_cast<double>(steps_) * kStep, static_cast<float>(kStep)));
  for (size_t i = 0; i < balls_.size(); ++i) {
    Ball& ball = balls_[i];
    btRigidBody& b = *ball.body;
    int64_t* last = ball.lastOverlap;
    for (size_t v = 0; v < volumes_.size(); ++v) {
      if (kinds_[v] == Volume::Catcher && !catcherOn_) {
        // Forgets the overlap, so a ball already inside when the catcher comes on counts as
        // entering and is caught.
        last[v] = kNever;
        continue;
      }
      if (!volumes_[v].Overlaps(b.getWorldTransform().getOrigin(), ballRadius_)) {
        if (steps_ - last[v] >= kExitSteps) last[v] = kNever;
        continue;
      }
      // The step of entry calls OnEnter alone; the wind's push and the pocket's hold begin with
      // the next overlapping step.
      const bool enter = last[v] == kNever;
      last[v] = steps_;
      if (enter) {
        OnEnter(kinds_[v], ball);
      } else if (kinds_[v] == Volume::Wind) {
        ball.move += wind;
      } else if (kinds_[v] == Volume::Pocket) {
        PocketStay(v);
      }
    }
  }
}

// A ball lying in the pocket facing up while the wheel stands still turns it on, as the
// game's pockets do.
void BareMachine::PocketStay(size_t v) {
  // Of the pockets around the wheel, one whose centre lies more than 0.2 above the pivot counts as
  // facing up.
  const bool facingUp = volumes_[v].pose.getOrigin().y() - pivot_.y() > btScalar(0.2);
  if (!facingUp || !turns_.empty()) {
    heldSince_[v] = -1;
    return;
  }
  // A gap of more than 0.1 game seconds since the ball was last seen starts the hold again.
  if (heldSince_[v] < 0 || time_ - lastHeld_[v] > 0.1) heldSince_[v] = time_;
  lastHeld_[v] = time_;
  // With a pocket wait of 0.5 s, the ball has to lie there for 1 s.
  if (time_ - heldSince_[v] < 2.0 * pocketWait_) return;
  heldSince_[v] = -1;
  turnCurrent_ = wheelDegrees_;
  turnTarget_ = wheelDegrees_ + static_cast<float>(rotationDirection_) * 90.0f;
  turns_.push_back(time_ + 0.03);
}

// Finds the ball pairs that touch now but did not after the previous step and queues a random kick
// for both balls. A lasting contact kicks once, at its start.
void BareMachine::Contacts() {
  touchingNow_.clear();
  const int n = dispatcher_.getNumManifolds();
  for (int i = 0; i < n; ++i) {
    const btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
    const int a = m->getBody0()->getUserIndex(), b = m->getBody1()->getUserIndex();
    // Walls and the wheel keep Bullet's default user index of -1.
    if (a <= 0 || b <= 0) continue;  // only ball-to-ball contacts kick
    for (int j = 0; j < m->getNumContacts(); ++j)
      if (m->getContactPoint(j).getDistance() <= kTouch) {
        // Lower number first, so a pair looks the same whichever body Bullet lists first.
        touchingNow_.push_back({std::min(a, b), std::max(a, b)});
        break;
      }
  }
  std::sort(touchingNow_.begin(), touchingNow_.end());
  size_t k = 0;
  // Both lists are sorted, so k moves forward through the old one and a single pass finds the new
  // pairs.
  for (const auto& pair : touchingNow_) {
    while (k < touching_.size() && touching_[k] < pair) ++k;
    if (k < touching_.size() && touching_[k] == pair) continue;
    for (int number : {pair.first, pair.second}) {
      const Ball* ball = number < kMaxNumber ? byNumber_[number] : nullptr;
      if (!ball || ball->drawn) continue;
      // Separate variables fix the order of the five draws. Inside one argument list C++ leaves
      // that order open, and the same seed could give other kicks.
      const float first = random_.Range(kickMin_, kickMax_);
      const float second = random_.Range(kickMin_, kickMax_);
      const float third = random_.Range(kickMin_, kickMax_);
      const int32_t signX = random_.Range(0, 2);
      const int32_t signZ = random_.Range(0, 2);
      pushes_.push_back(
          {number, btVector3(signX == 0 ? -second : second, first, signZ == 0 ? -third : third)});
    }
  }
  touching_.swap(touchingNow_);
}

void BareMachine::Step() {
  // Pushes name the ball by number, and one whose ball is gone is dropped.
  for (const auto& [number, force] : pushes_)
    if (Ball* ball = number < kMaxNumber ? byNumber_[number] : nullptr)
      ball->body->applyCentralForce(force);
  pushes_.clear();
  // Moves made by the rules after the last step teleport the balls now, velocity kept.
  for (Ball& ball : balls_) {
    if (ball.move.isZero() && !ball.placing) continue;
    btTransform pose = ball.body->getWorldTransform();
    // A caught ball starts from its target, any other from where it is; wind collected since is
    // added to either.
    pose.setOrigin((ball.placing ? ball.placeAt : pose.getOrigin()) + ball.move);
    ball.placing = false;
    ball.body->setWorldTransform(pose);
    ball.body->setInterpolationWorldTransform(pose);
    ball.move.setZero();
  }
  // Zero substeps makes Bullet take exactly one step of the given length, without its own time
  // accumulator.
  world_.stepSimulation(static_cast<btScalar>(kStep), 0, static_cast<btScalar>(kStep));
  // Counted before Triggers, which stamps overlaps with this number.
  ++steps_;
  Triggers();
  Contacts();
}

void BareMachine::EndFrame() {
  // The small margin keeps a timer from firing a frame late when the summed time falls just short
  // of it.
  auto due = [&](double at) { return time_ + 1e-9 >= at; };
  // The bounds watch of every ball in play.
  for (const Ball& ball : balls_) {
    if (ball.drawn) continue;
    const btVector3& p = ball.body->getWorldTransform().getOrigin();
    if (p.x() < Spring::kMinX || p.x() > Spring::kMaxX || p.y() < Spring::kMinY) {
      ++faults_;
      clearAtEnd_ = true;
      // One stray ball is enough: several in the same frame count as a single fault.
      break;
    }
  }
  // The spawning waves: a new wave every waveSeconds_, each spawning the next number
  // every half second until the pool is full.
  if (countdown_ <= 0) {
    spawners_.push_back(time_);
    countdown_ = waveSeconds_;
  }
  // Counts a fixed 1/60 s per call, as the gate's mixing time does, so both keep step with time_
  // when RunFrame is given frames of 1/60 s.
  countdown_ -= timeScale_ * (1.0 / 60.0);
  // The gate over the catcher: shut while the pool fills and for its mixing time after.
  if (shutter_) {
    if (currentCount_ < maxCount_) {
      gateMixedFor_ = 0;
      gateOpen_ = false;
    } else if (!gateOpen_) {
      gateMixedFor_ += timeScale_ * (1.0 / 60.0);
      gateOpen_ = gateMixedFor_ >= gateMixSeconds_;
    }
    // A body has a broadphase handle just while it is in the world, which keeps it from being
    // added or removed twice.
    const bool inWorld = shutter_->getBroadphaseHandle() != nullptr;
    if (gateOpen_ && inWorld) world_.removeCollisionObject(shutter_);
    if (!gateOpen_ && !inWorld)
      world_.addCollisionObject(shutter_, btBroadphaseProxy::StaticFilter,
                                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
  }
  // Closes after the eighth catch, one more than the seven balls a set needs.
  if (catcherOn_ && caught_ > 7) catcherOn_ = false;
  for (size_t i = 0; i < spawners_.size();) {
    if (!due(spawners_[i])) {
      ++i;
      continue;
    }
    if (currentCount_ >= maxCount_) {
      spawners_.erase(spawners_.begin() + static_cast<long>(i));
      continue;
    }
    // Raised first, because Spawn uses the count as the new ball's number.
    ++currentCount_;
    Spawn();
    spawners_[i] = time_ + 0.5;
    ++i;
  }
  if (startDue_ >= 0 && due(startDue_)) {
    startDue_ = -1;
    // drawing_ stays on from here, so later clears switch the catcher back on without another
    // press of start.
    catcherOn_ = drawing_ = true;
    timeScale_ = 3.0f;
    drawStart_ = time_;
  }
  for (size_t i = 0; i < pocketWaits_.size();) {
    if (!due(pocketWaits_[i])) {
      ++i;
      continue;
    }
    pocketWaits_.erase(pocketWaits_.begin() + static_cast<long>(i));
    if (!turns_.empty()) {  // a turn asked for during one follows it after a rest
      ++pendingTurns_;
      continue;
    }
    turnCurrent_ = wheelDegrees_;
    turnTarget_ = wheelDegrees_ + static_cast<float>(rotationDirection_) * 90.0f;
    turns_.push_back(time_ + 0.03);
  }

  // Takes at most one step per frame. At scale 3 a frame is 0.05 game seconds, longer than the
  // 0.03 s wait, so a quarter in 10 degree steps takes nine frames.
  for (size_t i = 0; i < turns_.size();) {
    if (!due(turns_[i])) {
      ++i;
      continue;
    }
    turnCurrent_ += static_cast<float>(rotationDirection_ * rotationStep_);
    TurnWheel(turnCurrent_);
    const float current = std::trunc(turnCurrent_), target = std::trunc(turnTarget_);
    // With direction -1 and a target of -90, the turn goes on at -80 and ends at -90.
    const bool goingOn = (rotationDirection_ < 0 && current > target) ||
                         (rotationDirection_ > 0 && current < target);
    if (goingOn) {
      turns_[i++] = time_ + 0.03;
      continue;
    }
    // Sets the exact quarter, so neither an overshoot nor rounding carries over into the next
    // turn.
    TurnWheel(turnTarget_);
    if (pendingTurns_ > 0) {  // rests on the quarter, then turns again (a step's wait included)
      --pendingTurns_;
      turns_[i++] = time_ + restBetweenTurns_ + 0.03;
      turnCurrent_ = turnTarget_;
      turnTarget_ += static_cast<float>(rotationDirection_) * 90.0f;
      continue;
    }
    turns_.erase(turns_.begin() + static_cast<long>(i));
  }
  for (size_t i = 0; i < scaleRestores_.size();) {
    if (!due(scaleRestores_[i])) {
      ++i;
      continue;
    }
    scaleRestores_.erase(scaleRestores_.begin() + static_cast<long>(i));
    // With overlapping dips, the scale returns when the last of them ends.
    if (scaleRestores_.empty()) timeScale_ = scaleBeforeDips_;
  }
  if (drawing_ && time_ - drawStart_ > kStallSeconds) {
    // As the headless player does: a draw without a result is reset and counted.
    ++faults_;
    drawStart_ = time_;
    clearAtEnd_ = true;
  }
  if (resultDue_ >= 0 && due(resultDue_)) {
    // The result panel: the draw is recorded and retried at once.
    resultDue_ = -1;
    ++draws_;
    drawSeconds_.push_back(time_ - drawStart_);
    drawStart_ = time_;
    clearAtEnd_ = true;
  }
  // Left to the end of the frame, because the requests are raised while balls_ is being walked.
  if (clearAtEnd_) {
    // The machine is rebuilt: no balls, the wheel at rest, the catcher on again.
    clearAtEnd_ = false;
    Clear();
    currentCount_ = 0;
    caught_ = 0;
    drawn_ = 0;
    setComplete_ = false;
    pendingTurns_ = 0;
    std::fill(firstSix_, firstSix_ + 6, 0);
    catcherOn_ = drawing_;
    TurnWheel(0);
  }
}

void BareMachine::RunFrame(double seconds) {
  const double scaled = seconds * static_cast<double>(std::max(0.0f, timeScale_));
  time_ += scaled;
  accumulator_ += scaled;
  int n = 0;
  // The margin stops rounding from putting off a step that is due. At scale 0.8 a frame brings 0.8
  // of a step, so four frames in five take one.
  while (accumulator_ + 1e-7 >= kStep && n < kMaxSubsteps) {
    accumulator_ -= kStep;
    ++n;
    Step();
  }
  // After a capped frame at most one step of backlog is kept; the rest is dropped rather than
  // chased over the following frames.
  if (n == kMaxSubsteps && accumulator_ > kStep) accumulator_ = kStep;
  EndFrame();
}

void BareMachine::Sample(MachineSample& out) const {
  // Counted even when no ball is in play, so dividing the ball-frames by it gives the mean number
  // of balls.
  ++out.frames;
  out.ccdThreshold = ccdThreshold_;
  const BareVolume* wind = nullptr;
  for (size_t v = 0; v < volumes_.size(); ++v)
    if (kinds_[v] == Volume::Wind) wind = &volumes_[v];
  for (const Ball& ball : balls_) {
    if (ball.drawn) continue;
    const btVector3& p = ball.body->getWorldTransform().getOrigin();
    out.Add(p.y(), ball.body->getLinearVelocity().length(), wind && wind->Overlaps(p, ballRadius_),
            kStep);
  }
}

}  // namespace brim::bench
