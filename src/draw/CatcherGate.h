// CatcherGate: a solid shutter over the catcher's mouth that stays closed while the
// machine is filling and for mixSeconds after its last ball has dropped in, so the
// first ball is caught from a mixed machine, not from the order the balls came in.
// It closes again when a reset empties the pool. It only moves a part of the machine:
// the catcher still catches whatever enters it.
//
// Hook: Update, once per frame (game time).
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class BallManager;
class Object;

class CatcherGate : public ComponentOf<CatcherGate> {
 public:
  BRIM_COMPONENT(CatcherGate)
  void RemapReferences(const CloneMap& map) override;
  Ref<BallManager> ballManager;  // the pool whose filling the gate waits for
  Ref<Object> shutter;           // the solid part; active while the gate is closed
  float mixSeconds = 8.0f;       // = 8 // game seconds a full machine mixes before the gate opens

  void Update() override;

  bool open() const { return open_; }

 private:
  float mixedFor_ = 0.0f;  // game seconds since the pool became full
  bool open_ = false;
};

}  // namespace brim
