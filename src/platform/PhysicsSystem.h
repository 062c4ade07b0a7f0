// What the frame loop needs of a physics world: one fixed step at a time. The world
// delivers trigger and collision events of the step before Step returns.
#pragma once

namespace brim {

class PhysicsSystem {
 public:
  virtual ~PhysicsSystem() = default;
  virtual void Step(float seconds) = 0;
};

}  // namespace brim
