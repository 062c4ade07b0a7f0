#include "draw/FinalCheck.h"

#include <cmath>
#include <cstdio>

#include "draw/DrawnBallRow.h"
#include "draw/FinalResult.h"
#include "draw/Spring.h"
#include "draw/StartButton.h"
#include "numbers/NumbersManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderComponents.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "services/AudioManager.h"
#include "state/DataManager.h"
#include "state/TimeScales.h"

namespace brim {

std::string FinalCheck::FormatRate(float rate) { return DataManager::FormatRate(rate); }

void FinalCheck::FinalCheckInitialize() {
  for (auto& slot : FinalNumber) SetLabel(slot, " ");
  setComplete_ = false;
  drawn_ = {};
  if (NumbersManager* save = saver.Get()) save->drawn = {};
  if (Object* save = SaveButton.Get()) save->SetActive(false);
  if (DataManager* data = DataManager::instance.Get()) data->FinalCheckCount = 0;
}

void FinalCheck::OnTriggerEnter(Collider& other) {
  if (AudioManager* audio = AudioManager::instance.Get()) audio->OnCheck();
  if (other.object().tag != "Ball") return;
  Object& ball = other.object();
  Spring* spring = ball.GetComponent<Spring>();
  const bool wasFinal = spring && spring->BS == BallState::final;
  const std::string cameFrom = ball.parent() ? ball.parent()->name : std::string("the scene");
  ball.transform().SetParent(nullptr, true);
  other.material.reset();
  if (spring) spring->BS = BallState::final;

  // The set is complete and shown: a ball caught after the seventh (the catcher stops
  // only after its eighth catch) goes to the bin without changing what was drawn.
  if (setComplete_) {
    Log::Info("ball " + ball.name + " reached the exit after the set was complete; not recorded");
    Stow(ball);
    return;
  }

  if (!spring) {
    Log::Error("a ball named \"" + ball.name + "\" reached the exit; it carries no number");
    return;
  }
  const int32_t number = spring->BallNumber;
  // A number already among the first six: the machine delivered a ball twice.
  if (drawn_.Contains(number)) {
    Log::Warning("ball " + ball.name + " reached the exit a second time (from " + cameFrom +
                 (wasFinal ? ", already drawn)" : ", in play)"));
    if (StartButton* start = StartButton::instance.Get()) start->OnClickResetError();
    return;
  }

  Stow(ball);

  Time& time = engine().time();
  if (dipsRunning_++ == 0) scaleBeforeDips_ = time.timeScale;
  time.timeScale = time_scale::kBallDrawn;
  StartSequence(WaitAndRestoreTimeScale(1.5f));

  drawn_.Add(number);
  const size_t n = drawn_.count;
  DataManager* data = DataManager::instance.Get();
  if (data) data->FinalCheckCount = static_cast<int32_t>(n);

  if (const Object* effect = checkEffect.Get()) {
    Object& copy = scene().Instantiate(*effect, transform().position(), transform().rotation());
    engine().Destroy(copy, 1.0f);
  }
  const std::string shown = std::to_string(number);
  if (TextMesh* big = FinalCheckNumberText.Get()) {
    big->text = shown;
    big->object().SetActive(true);
  }
  SetLabel(FinalNumber[n - 1], shown);

  if (n < DrawnNumbers::kMain) return;
  if (n == DrawnNumbers::kMain) {
    const auto& b = drawn_.balls;
    finalRate = data ? data->ComputeRate(b[0], b[1], b[2], b[3], b[4], b[5]) : 0.0f;
    if (FinalResult* panel = result.Get()) panel->ShowRate(finalRate);
    return;
  }
  setComplete_ = true;
  if (Object* save = SaveButton.Get()) save->SetActive(true);
  if (NumbersManager* save = saver.Get()) save->drawn = drawn_;
  if (data) data->FinalCheckCount = 0;
  if (FinalResult* panel = result.Get()) panel->ShowNumbers(drawn_);
  if (AudioManager* audio = AudioManager::instance.Get()) audio->OnFinalResult();
  StartSequence(WaitAndShowResult(1.0f));
}

Sequence FinalCheck::WaitAndRestoreTimeScale(float seconds) {
  co_await WaitSeconds{seconds};
  // Must match the increment in OnTriggerEnter: with two dips running, the first to end takes the
  // counter from 2 to 1 and leaves the slowdown in place.
  if (--dipsRunning_ == 0) engine().time().timeScale = scaleBeforeDips_;
}

void FinalCheck::Stow(Object& ball) {
  if (Rigidbody* body = ball.GetComponent<Rigidbody>()) {
    body->AddForce({0.0f, 0.0f, 60.0f});
    // Once it has come to rest in the bin it stops being simulated until the clear.
    if (sleepWhenStowed) body->sleepingAllowed = true;
  }
}

Sequence FinalCheck::WaitAndShowResult(float seconds) {
  co_await WaitSeconds{seconds};
  // Balls that came out close together are still being revealed one by one: the result
  // comes once the last has been seen (within a few seconds; never later than 10 s).
  const double until = engine().time().time + 10.0;
  while (revealRow.Get() && revealRow.Get()->Revealing() && engine().time().time < until)
    co_await NextFrame{};
  // A reset while it waited starts a new draw: that one shows its own result.
  if (!setComplete_) co_return;
  if (Object* panel = FinalResultUI.Get()) panel->SetActive(true);
}

void FinalCheckNumberControl::Start() {
  myAnimationComponent = object().GetComponent<Animator>();
  if (Animator* animator = myAnimationComponent.Get()) animator->Play("FinalNumberAnimation");
}

void FinalCheckNumberControl::FadeOut() {
  Tween::FadeTo(object(), {{"alpha", 1.0f}, {"time", 1.0f}, {"delay", 0.1f}});
}

void FinalCheckNumberControl::FinalCheckNumberReset() {
  // Assigned as a std::string: GCC 12 warns falsely of an overlapping copy for = " " here.
  if (TextMesh* text = FinalCheckNumberText.Get()) text->text = std::string(1, ' ');
  object().SetActive(false);
}

void FinalCheck::RemapReferences(const CloneMap& map) {
  for (auto& ref : FinalNumber) ref = map.Map(ref);
  checkEffect = map.Map(checkEffect);
  SaveButton = map.Map(SaveButton);
  FinalCheckNumberText = map.Map(FinalCheckNumberText);
  FinalResultUI = map.Map(FinalResultUI);
  result = map.Map(result);
  saver = map.Map(saver);
  revealRow = map.Map(revealRow);
}

void FinalCheckNumberControl::RemapReferences(const CloneMap& map) {
  FinalCheckNumberText = map.Map(FinalCheckNumberText);
  myAnimationComponent = map.Map(myAnimationComponent);
}

}  // namespace brim
