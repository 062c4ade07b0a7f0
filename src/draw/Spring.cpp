/*
 * Drives one ball while its phase is shake: collisions with other balls kick it, and each update
 * checks its position. A ball found out of bounds is logged and handed to StartButton::instance,
 * whose error restart reinitialises the machine. Once BS is anything but shake, both the kick and
 * the check stop.
 */
#include "draw/Spring.h"

#include <string>

#include "draw/StartButton.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderComponents.h"
#include "state/DataManager.h"

namespace brim {

void Spring::SetNumber(int32_t number) {
  BallNumber = number;
  if (TextMesh* label = numberText.Get()) label->text = std::to_string(number);
}

void Spring::Start() {
  BS = BallState::shake;
  const DataManager* data = DataManager::instance.Get();
  // Without a DataManager the effect is switched off.
  if (Object* fire = fireEffect.Get()) fire->SetActive(data && data->myBallMat == 13);
}

void Spring::Update() {
  if (BS != BallState::shake) return;
  const Vec3 p = transform().position();
  // There is no upper limit on y and none on z.
  if (p.x < kMinX || p.x > kMaxX || p.y < kMinY) {
    Log::Warning("ball " + object().name + " left the machine at (" + std::to_string(p.x) + ", " +
                 std::to_string(p.y) + ", " + std::to_string(p.z) + ")");
    if (StartButton* start = StartButton::instance.Get()) start->OnClickResetError();
  }
}

void Spring::OnCollisionEnter(const Collision& collision) {
  if (BS != BallState::shake || !collision.gameObject || collision.gameObject->tag != "Ball")
    return;
  Random& random = engine().services().random;
  const float first = random.Range(minRandomRange, maxRandomRange);
  const float second = random.Range(minRandomRange, maxRandomRange);
  const float third = random.Range(minRandomRange, maxRandomRange);
  const int32_t signX = random.Range(0, 2);
  const int32_t signZ = random.Range(0, 2);
  // The first value goes to y unsigned, so with the default range the kick has an upward part of
  // 0.1 to 1, while x and z can point either way.
  const Vec3 force{signX == 0 ? -second : second, first, signZ == 0 ? -third : third};
  if (Rigidbody* body = Body()) body->AddForce(force);
}

Rigidbody* Spring::Body() {
  Rigidbody* body = body_.Get();
  // A body already marked for destruction counts as missing and is looked up again. The result can
  // still be null, so callers must test it.
  if (!body || body->destroyRequested()) {
    body = object().GetComponent<Rigidbody>();
    body_ = body;
  }
  return body;
}

void Spring::RemapReferences(const CloneMap& map) {
  numberText = map.Map(numberText);
  HitEffect = map.Map(HitEffect);
  fireEffect = map.Map(fireEffect);
  body_ = map.Map(body_);
}

}  // namespace brim
