// Catch: the catcher volume at the top of the machine. A ball that enters it is moved
// into the rotating catch part, which carries it on to the exit. CatchController
// switches an object on or off when its own object is enabled.
//
// Hooks (Catch): Start switches the catcher off (the draw controls switch it on);
// OnTriggerEnter catches; Update switches it off after its eighth catch.
#pragma once

#include <array>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;
class Text;
class BallManager;

class Catch : public ComponentOf<Catch> {
 public:
  BRIM_COMPONENT(Catch)
  void RemapReferences(const CloneMap& map) override;
  Ref<Object> toGo;                      // where a caught ball is put, inside the catch part
  Ref<Object> catchEffect;               // effect template shown there
  std::array<Ref<Text>, 7> FinalNumber;  // FinalNumber1 … FinalNumber7, the draw screen's slots
  Ref<BallManager> ballManager;
  Ref<Object> ResetButton;
  Ref<Object> StartButton;
  Ref<Object> partToRotate;  // the rotating catch part

  void OnClickReset();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

class CatchController : public ComponentOf<CatchController> {
 public:
  BRIM_COMPONENT(CatchController)
  Ref<Object> catchObject;
  bool OnOff = false;

  void OnEnable() override;
  void Start() override;
};

}  // namespace brim
