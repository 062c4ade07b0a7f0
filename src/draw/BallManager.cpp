/*
 * Fills the drawing machine with numbered balls and empties it again for the next draw. Update
 * starts a spawning sequence at intervals, and the sequences share CurrentCount as their position
 * in the numbers up to MaxCount. Each new ball gets its number, parent and skin in SpawnBall.
 * Initializing removes the balls and sets the count back to 0, which is what lets the sequences
 * fill the machine again.
 */
#include "draw/BallManager.h"

#include <string>

#include "draw/Catch.h"
#include "draw/CatchWheel.h"
#include "draw/FinalCheck.h"
#include "draw/NumberBall.h"
#include "draw/Spring.h"
#include "numbers/BallSetting.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "state/DataManager.h"

namespace brim {

Ref<BallManager> BallManager::instance;

void BallManager::Awake() {
  instance = Ref<BallManager>(this);
  RegisterMachine(*this);
}

// The countdown starts at 1, so the first sequence begins after about a second and later ones
// every timeBetweenWaves. Initializing does not touch it, so a refill may wait for the next wave.
void BallManager::Update() {
  if (countdown <= 0.0f) {
    StartSequence(SapwnBalls());
    countdown = timeBetweenWaves;
  }
  countdown -= engine().time().deltaTime;
}

// BallSet is indexed by the number itself, not by number minus 1: ball 45 needs at least 46
// entries, and entry 0 is not used.
bool BallManager::TakesPart(int32_t number) const {
  const BallSetting* setting = ballSetting.Get();
  if (!setting || number < 1 || number >= static_cast<int32_t>(setting->BallSet.size()))
    return false;
  return setting->BallSet[static_cast<size_t>(number)];
}

// One sequence makes a ball every 0.5 s, about ten before the next wave joins it, so filling
// speeds up. No number is made twice, because nothing suspends between raising the shared count
// and spawning.
Sequence BallManager::SapwnBalls() {
  while (CurrentCount < MaxCount) {
    ++CurrentCount;
    if (!TakesPart(CurrentCount)) continue;  // a number that does not take part costs no time
    SpawnBall();
    co_await WaitSeconds{0.5f};
  }
}

void BallManager::SpawnBall() {
  const Object* templ = Ball.Get();
  if (!templ) {
    Log::Error("BallManager has no ball template");
    return;
  }
  const Object* spawn = spawnPosition.Get();
  const Vec3 at = spawn ? spawn->transform().position() : Vec3{};
  Object& ball = scene().Instantiate(*templ, at, Quat{});
  ball.name = std::to_string(CurrentCount);
  if (Spring* spring = ball.GetComponent<Spring>()) spring->SetNumber(CurrentCount);
  ball.transform().SetParent(parentObject.Get(), true);
  if (Object* first = ball.GetChild(0)) first->SetActive(false);
  // The check for an empty BallMat matters because SkinInUse falls back to 0 even when there is no
  // material 0.
  if (MeshRenderer* renderer = ball.GetComponent<MeshRenderer>(); renderer && !BallMat.empty()) {
    const DataManager* data = DataManager::instance.Get();
    const int32_t chosen = data ? data->myBallMat : 0;
    const int32_t skin = SkinInUse();
    if (skin != chosen)
      Log::Warning("ball skin " + std::to_string(chosen) + " has no material; skin 0 is used");
    DressBall(*renderer, skin, CurrentCount);
  }
}

namespace {
// The digits' height as a share of the ball's diameter: 10 CSS px on a phone 390 CSS px
// wide even at the back of the drum (its balls 18.5 CSS px across); two wide digits
// ("44") are condensed to fit the cap at the same height.
constexpr float kDigitShare = 0.56f;
}  // namespace

int32_t BallManager::SkinInUse() const {
  const DataManager* data = DataManager::instance.Get();
  const int32_t skin = data ? data->myBallMat : 0;
  return skin >= 0 && skin < static_cast<int32_t>(BallMat.size()) ? skin : 0;
}

void BallManager::DressBall(MeshRenderer& renderer, int32_t skin, int32_t number) const {
  if (skin < 0 || skin >= static_cast<int32_t>(BallMat.size())) return;
  const auto at = static_cast<size_t>(skin);
  renderer.material = BallMat[at];
  if (at < BallMatByRange.size() && BallMatByRange[at]) {
    if (const std::optional<Color> range = BallColor(number)) renderer.material.color = *range;
  }
  renderer.surfaceText = number >= 1 ? std::to_string(number) : std::string();
  // The ink is chosen from the final colour, so this must follow the range colouring above.
  renderer.surfaceTextColor = BallInk(renderer.material.color);
  renderer.surfaceTextSize = kDigitShare;
}

void BallManager::Initializing() {
  for (Object* ball : engine().FindAllWithTag("Ball")) engine().Destroy(*ball);
  for (Object* effect : engine().FindAllWithTag("Effect")) engine().Destroy(*effect);
  CurrentCount = 0;
  const Object* ing = ingUI.Get();
  // The catcher comes back on only while ingUI is active in the hierarchy; without an ingUI it is
  // switched off.
  if (Catch* c = catCH.Get()) c->object().SetActive(ing && ing->activeInHierarchy());
  if (DataManager* data = DataManager::instance.Get()) {
    data->count = 0;
    data->FinalCheckCount = 0;
  }
  if (RotateControl* rc = RC.Get()) rc->InitializingRotation();
  if (FinalCheck* check = finalCheck.Get()) check->FinalCheckInitialize();
}

void BallManager::RemapReferences(const CloneMap& map) {
  ballSetting = map.Map(ballSetting);
  RC = map.Map(RC);
  ingUI = map.Map(ingUI);
  Ball = map.Map(Ball);
  spawnPosition = map.Map(spawnPosition);
  catCH = map.Map(catCH);
  finalCheck = map.Map(finalCheck);
  parentObject = map.Map(parentObject);
}

}  // namespace brim
