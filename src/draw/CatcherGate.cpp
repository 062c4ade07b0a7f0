/*
 * Times how long the ball pool has stayed full and switches the shutter to match on each Update.
 */
#include "draw/CatcherGate.h"

#include "draw/BallManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"

namespace brim {

void CatcherGate::Update() {
  const BallManager* pool = ballManager.Get();
  const bool full = pool && pool->CurrentCount >= pool->MaxCount;
  // A single frame below MaxCount, or a missing pool, discards the time gathered and shuts the
  // gate.
  if (!full) {
    mixedFor_ = 0.0f;
    open_ = false;
  } else if (!open_) {
    mixedFor_ += engine().time().deltaTime;
    open_ = mixedFor_ >= mixSeconds;
  }
  if (Object* part = shutter.Get(); part && part->activeSelf() == open_) part->SetActive(!open_);
}

void CatcherGate::RemapReferences(const CloneMap& map) {
  ballManager = map.Map(ballManager);
  shutter = map.Map(shutter);
}

}  // namespace brim
