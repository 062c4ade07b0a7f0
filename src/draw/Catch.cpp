/*
 * Catches balls at the machine's catcher, counts them and resets the draw screen. OnTriggerEnter
 * moves a ball to the rotating part and raises the count in DataManager, which Update reads to
 * switch the catcher off. OnClickReset clears that count, the number labels and the machine
 * together, so that a new draw starts from the same state.
 */
#include "draw/Catch.h"

#include "draw/BallManager.h"
#include "draw/FinalResult.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/RenderComponents.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "services/AudioManager.h"
#include "state/DataManager.h"

namespace brim {

namespace {
// The camera in use: the last active camera tagged "MainCamera", else any active camera.
Object* MainCamera(Engine& engine) {
  Object* found = nullptr;
  for (Object* o : engine.FindAllWithTag("MainCamera"))
    if (o->GetComponent<Camera>()) found = o;
  return found;
}
}  // namespace

void Catch::Start() { object().SetActive(false); }

void Catch::Update() {
  DataManager* data = DataManager::instance.Get();
  // The count lives in DataManager, so the catch that raises it from 7 to 8 leads to the
  // switch-off at the next Update, not inside the trigger.
  if (data && data->count > 7) {
    Log::Info("7개 다뽑았음");
    object().SetActive(false);
  }
}

void Catch::OnTriggerEnter(Collider& other) {
  if (other.object().tag != "Ball") return;
  Object& ball = other.object();
  if (Object* camera = MainCamera(engine()))
    Tween::ShakePosition(*camera, {{"x", 0.2f}, {"y", 0.2f}, {"time", 0.5f}});
  if (AudioManager* audio = AudioManager::instance.Get()) audio->OnCatch();
  if (DataManager* data = DataManager::instance.Get()) data->count += 1;
  const Object* target = toGo.Get();
  ball.transform().SetParent(nullptr, true);
  // Without a toGo the ball stays where it was caught, but it is still counted and attached to the
  // rotating part.
  if (target) ball.transform().SetPosition(target->transform().position());
  ball.transform().SetParent(partToRotate.Get(), true);
  // Undoes what BallManager::SpawnBall did when it switched the ball's first child off.
  if (Object* first = ball.GetChild(0)) first->SetActive(true);
  if (const Object* effect = catchEffect.Get(); effect && target) {
    Object& copy = scene().Instantiate(*effect, target->transform().position(),
                                       target->transform().rotation());
    engine().Destroy(copy, 1.0f);
  }
}

void Catch::OnClickReset() {
  // Initializing clears this count too; doing it here covers a missing ballManager.
  if (DataManager* data = DataManager::instance.Get()) data->count = 0;
  for (auto& slot : FinalNumber) SetLabel(slot, "");
  if (BallManager* manager = ballManager.Get()) manager->Initializing();
  if (Object* reset = ResetButton.Get()) reset->SetActive(false);
  if (Object* start = StartButton.Get()) start->SetActive(true);
  if (FinalResult* result = FinalResult::instance.Get()) result->FinalResultInitializing();
}

void CatchController::OnEnable() {
  // The first enabling is followed by Start, which switches the object off.
  if (Object* o = catchObject.Get()) o->SetActive(OnOff);
}

void CatchController::Start() {
  if (Object* o = catchObject.Get()) o->SetActive(false);
}

// A Ref added to Catch needs a line here as well, or cloning will not pass it through the map.
void Catch::RemapReferences(const CloneMap& map) {
  toGo = map.Map(toGo);
  catchEffect = map.Map(catchEffect);
  for (auto& ref : FinalNumber) ref = map.Map(ref);
  ballManager = map.Map(ballManager);
  ResetButton = map.Map(ResetButton);
  StartButton = map.Map(StartButton);
  partToRotate = map.Map(partToRotate);
}

}  // namespace brim
