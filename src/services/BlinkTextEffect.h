// BlinkTextEffect: makes one label blink, 0.7 s off and 0.7 s on, for as long as its
// object lives. Hook: Start keeps the label's text and starts the blinking.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Text;

class BlinkTextEffect : public ComponentOf<BlinkTextEffect> {
 public:
  BRIM_COMPONENT(BlinkTextEffect)
  void RemapReferences(const CloneMap& map) override;
  static constexpr float kHalfPeriodSeconds = 0.7f;  // game seconds

  Ref<Text> flashingText;

  void Start() override;

 private:
  Sequence Blink();
  std::string originalText;
};

}  // namespace brim
