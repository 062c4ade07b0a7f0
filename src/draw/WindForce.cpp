#include "draw/WindForce.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderComponents.h"

namespace brim {

void WindForce::OnTriggerStay(Collider& other) {
  const Object* target = blackHole.Get();
  if (!target) return;
  // One direction for every collider: from the volume's own position to the target.
  const Vec3 direction = (target->transform().position() - transform().position()).Normalized();
  Transform& moved = other.object().transform();
  const float step = static_cast<float>(moveSpeed) * engine().time().deltaTime;
  moved.SetPosition(moved.position() + direction * step);
}

void WindForce::RemapReferences(const CloneMap& map) { blackHole = map.Map(blackHole); }

}  // namespace brim
