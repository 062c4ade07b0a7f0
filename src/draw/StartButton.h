// StartButton: the controller behind the draw screen's buttons. Starts a draw (start
// effect, draw camera, time scale 3), restarts it by hand or from a finished result,
// stops back to the main panel or the intro, and performs the automatic restart when
// the machine reports a fault. ErrorSprite is the fault indicator shown for a moment.
//
// Hooks (StartButton): Awake registers the single instance (a copy destroys itself);
// Start labels the start button and hides the indicator.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;
class Text;
class BallManager;

class StartButton : public ComponentOf<StartButton> {
 public:
  BRIM_COMPONENT(StartButton)

  static Ref<StartButton> instance;

  Ref<BallManager> ballManager;
  Ref<Object> Catch;
  Ref<Object> ADbutton;
  Ref<Object> BallSettingPannel;
  Ref<Object> MainPannel;
  Ref<Object> ingUI;
  Ref<Object> finalUI;
  Ref<Object> CommonUI;
  Ref<Object> IntroUI;
  Ref<Object> finalResult;
  Ref<Object> cameraMain;
  Ref<Object> cameraPlay;
  Ref<Object> cameraIntro;
  Ref<Object> startEffect;
  Ref<Object> effectPos;
  Ref<Object> errorSprite;
  Ref<Text> startText;
  // Toast when fewer numbers take part than a draw needs (six and the bonus) (scene).
  std::string tooFewNumbersKor;
  std::string tooFewNumbersEng;

  void OnClickStart();
  void OnClickReset();
  void OnClickResetFinalUI();
  void OnClickResetError();
  void OnClickStop();
  void OnClickToMain();

  void Awake() override;
  void Start() override;

 private:
  Sequence StartSequence();
  // The draw arrangement: panels off, draw screen and catcher on.
  void ShowDrawScreens();
};

// Hooks: OnEnable starts a showing of startLife seconds; Update counts it down on game
// time and hides the indicator at its end. The scene hides it at start (StartButton).
class ErrorSprite : public ComponentOf<ErrorSprite> {
 public:
  BRIM_COMPONENT(ErrorSprite)
  float startLife = 1.0f;  // = 1 // seconds the indicator stays
  float life = 0.0f;

  // Shows the indicator for a full startLife, also when it is already showing.
  void Show();
  void OnEnable() override;
  void Update() override;
};

}  // namespace brim
