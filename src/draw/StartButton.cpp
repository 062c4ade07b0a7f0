/*
 * Switches the game between its main, draw and intro screens and restarts the draw. A start passes
 * its checks, then runs a short sequence that plays an effect before changing panels, cameras and
 * time scale. The restart handlers share one pattern: BallManager::Initializing, then
 * ShowDrawScreens, then a toast. Other code, such as a ball that left its bounds, reaches the
 * controller through the static instance.
 */
#include "draw/StartButton.h"

#include "draw/BallManager.h"
#include "numbers/BallSetting.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Widgets.h"
#include "services/AudioManager.h"
#include "services/MobileAdsManager.h"
#include "state/DataManager.h"
#include "state/Overlay.h"
#include "state/TimeScales.h"

namespace brim {

Ref<StartButton> StartButton::instance;

void StartButton::Awake() {
  if (instance) {
    // The whole object of the second copy goes, and instance keeps pointing at the first.
    engine().Destroy(object());
    return;
  }
  instance = Ref<StartButton>(this);
}

void StartButton::Start() {
  const DataManager* data = DataManager::instance.Get();
  if (Text* label = startText.Get(); label && data) label->SetText(data->mainStartButtonText);
  SetShown(errorSprite, false);
}

void StartButton::ShowDrawScreens() {
  SetShown(BallSettingPannel, false);
  SetShown(MainPannel, false);
  SetShown(ingUI, true);
  SetShown(CommonUI, false);
  SetShown(finalUI, true);
  SetShown(Catch, true);
}

void StartButton::OnClickStart() {
  DataManager* data = DataManager::instance.Get();
  if (data && data->point < 0) {
    Log::Info("코인 부족");
    SetShown(ADbutton, true);
    return;
  }
  // Seven balls must reach the exit (six and the bonus); with fewer in the machine the
  // draw could never finish.
  const BallManager* manager = ballManager.Get();
  const BallSetting* selection = manager ? manager->ballSetting.Get() : nullptr;
  // Without a manager or a selection this check is skipped and the start goes on.
  if (selection && selection->CountIn() < 7) {
    Log::Info("start refused: " + std::to_string(selection->CountIn()) + " numbers take part");
    Toast(tooFewNumbersKor, tooFewNumbersEng);
    return;
  }
  // Both refusals return above this point, so a refused start neither plays the start sound nor
  // touches the points.
  if (AudioManager* audio = AudioManager::instance.Get()) audio->OnClickStartLotto();
  if (data) data->PlusPoint(1);
  // The qualified name is needed because this class's own StartSequence hides the inherited one
  // that runs a sequence.
  Component::StartSequence(StartSequence());
}

Sequence StartButton::StartSequence() {
  Object* effect = nullptr;
  if (const Object* templ = startEffect.Get()) {
    const Object* at = effectPos.Get();
    effect = &scene().Instantiate(*templ, at ? at->transform().position() : Vec3{},
                                  at ? at->transform().rotation() : Quat{});
  }
  // The copy is held by reference across the wait and resolved again afterwards, because it may be
  // gone by then.
  Ref<Object> effectRef(effect);
  co_await WaitSeconds{1.1f};
  if (Object* e = effectRef.Get()) engine().Destroy(*e);
  ShowDrawScreens();
  SetShown(cameraMain, false);
  SetShown(cameraPlay, true);
  // The draw's time scale is set only after the effect is over and the play camera is on.
  engine().time().timeScale = time_scale::kDraw;
}

void StartButton::OnClickReset() {
  if (BallManager* manager = ballManager.Get()) manager->Initializing();
  ShowDrawScreens();
  Toast("추첨 재시작.", "Restarted.");
}

void StartButton::OnClickResetFinalUI() {
  if (MobileAdsManager* ads = MobileAdsManager::instance.Get()) ads->ShowInterstitialAd();
  if (BallManager* manager = ballManager.Get()) manager->Initializing();
  ShowDrawScreens();
  if (Object* result = finalResult.Get(); result && result->activeSelf()) result->SetActive(false);
  Toast("reTry", "reTry");
}

// Also called by Spring::Update, not only from a button, so it must work without any user action
// before it.
void StartButton::OnClickResetError() {
  if (BallManager* manager = ballManager.Get()) manager->Initializing();
  ShowDrawScreens();
  if (Object* camera = cameraPlay.Get())
    Tween::ShakePosition(*camera, {{"x", 0.2f}, {"y", 0.2f}, {"time", 0.5f}});
  // An indicator with an ErrorSprite goes through Show, which restarts its countdown; one without
  // is only switched on and nothing here hides it again.
  if (Object* indicator = errorSprite.Get()) {
    if (ErrorSprite* sprite = indicator->GetComponent<ErrorSprite>())
      sprite->Show();
    else
      indicator->SetActive(true);
  }
  Toast("추첨 중 에러로 인해 자동 재시작됩니다.",
        "The machine had a fault and restarted automatically.");
}

// Only panels and the catcher change here; the cameras stay as they are, unlike in OnClickToMain.
void StartButton::OnClickStop() {
  SetShown(BallSettingPannel, false);
  SetShown(MainPannel, true);
  SetShown(ingUI, false);
  SetShown(CommonUI, true);
  SetShown(finalUI, false);
  if (BallManager* manager = ballManager.Get()) manager->Initializing();
  SetShown(Catch, false);
}

// Leaves both the main and the play camera for the intro camera, and hides the main panel that
// OnClickStop would show.
void StartButton::OnClickToMain() {
  if (BallManager* manager = ballManager.Get()) manager->Initializing();
  SetShown(BallSettingPannel, false);
  SetShown(MainPannel, false);
  SetShown(ingUI, false);
  SetShown(CommonUI, true);
  SetShown(finalUI, false);
  SetShown(Catch, false);
  SetShown(IntroUI, true);
  SetShown(cameraMain, false);
  SetShown(cameraPlay, false);
  SetShown(cameraIntro, true);
}

void ErrorSprite::Show() {
  // Set here as well as in OnEnable, because activating an object that is already active does not
  // enable it anew. A second fault at 0.3 seconds left starts again from startLife.
  life = startLife;
  object().SetActive(true);
}

void ErrorSprite::OnEnable() { life = startLife; }

void ErrorSprite::Update() {
  life -= engine().time().deltaTime;
  if (life <= 0.0f) {
    object().SetActive(false);
    life = startLife;
  }
}

}  // namespace brim
