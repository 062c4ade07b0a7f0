#include "draw/FinalCheck.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "draw/DrawnBallRow.h"
#include "draw/Spring.h"
#include "draw/StartButton.h"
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

  // A number already among the first six: the machine delivered a ball twice.
  for (size_t i = 0; i < 6; ++i) {
    const Text* slot = FinalNumber[i].Get();
    if (slot && slot->text() == ball.name) {
      Log::Warning("ball " + ball.name + " reached the exit a second time (from " + cameFrom +
                   (wasFinal ? ", already drawn)" : ", in play)"));
      if (StartButton* start = StartButton::instance.Get()) start->OnClickResetError();
      return;
    }
  }

  int32_t number = 0;
  const auto [end, ec] =
      std::from_chars(ball.name.data(), ball.name.data() + ball.name.size(), number);
  if (ec != std::errc() || end != ball.name.data() + ball.name.size()) {
    Log::Error("a ball named \"" + ball.name + "\" reached the exit; it is not a number");
    return;
  }

  Stow(ball);

  Time& time = engine().time();
  if (dipsRunning_++ == 0) scaleBeforeDips_ = time.timeScale;
  time.timeScale = time_scale::kBallDrawn;
  StartSequence(WaitAndRestoreTimeScale(1.5f));

  DataManager* data = DataManager::instance.Get();
  const int32_t n = data ? ++data->FinalCheckCount : 1;

  if (const Object* effect = checkEffect.Get()) {
    Object& copy = scene().Instantiate(*effect, transform().position(), transform().rotation());
    engine().Destroy(copy, 1.0f);
  }
  if (TextMesh* big = FinalCheckNumberText.Get()) {
    big->text = ball.name;
    big->object().SetActive(true);
  }

  if (n >= 1 && n <= 6) {
    SetLabel(FinalNumber[static_cast<size_t>(n - 1)], ball.name);
    bNum[static_cast<size_t>(n - 1)] = number;
    if (n == 6) {
      finalRate =
          data ? data->ComputeRate(bNum[0], bNum[1], bNum[2], bNum[3], bNum[4], bNum[5]) : 0.0f;
      SetLabel(FinalResultRateText, FormatRate(finalRate));
    }
    return;
  }
  SetLabel(FinalNumber[6], ball.name);
  setComplete_ = true;
  if (Object* save = SaveButton.Get()) save->SetActive(true);
  if (data) data->FinalCheckCount = 0;
  for (size_t i = 0; i < 6; ++i) SetLabel(finalResultNumber[i], std::to_string(bNum[i]));
  SetLabel(finalResultLuckyNumber, ball.name);
  if (AudioManager* audio = AudioManager::instance.Get()) audio->OnFinalResult();
  StartSequence(WaitAndShowResult(1.0f));
}

Sequence FinalCheck::WaitAndRestoreTimeScale(float seconds) {
  co_await WaitSeconds{seconds};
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
  FinalResultRateText = map.Map(FinalResultRateText);
  for (auto& ref : finalResultNumber) ref = map.Map(ref);
  finalResultLuckyNumber = map.Map(finalResultLuckyNumber);
  revealRow = map.Map(revealRow);
}

void FinalCheckNumberControl::RemapReferences(const CloneMap& map) {
  FinalCheckNumberText = map.Map(FinalCheckNumberText);
  myAnimationComponent = map.Map(myAnimationComponent);
}

}  // namespace brim
