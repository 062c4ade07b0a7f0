/*
 * Alternately blanks a label and restores its text in an endless sequence, started only when there
 * is a label.
 */
#include "services/BlinkTextEffect.h"

#include "platform/Log.h"
#include "platform/ui/Widgets.h"

namespace brim {

void BlinkTextEffect::Start() {
  Text* text = flashingText.Get();
  if (!text) return;
  // Saved before Blink starts, because its first step already empties the label.
  originalText = text->text();
  Log::Info(originalText);
  StartSequence(Blink());
}

Sequence BlinkTextEffect::Blink() {
  while (true) {
    SetLabel(flashingText, "");
    co_await WaitSeconds{kHalfPeriodSeconds};
    SetLabel(flashingText, originalText);
    co_await WaitSeconds{kHalfPeriodSeconds};
  }
}

void BlinkTextEffect::RemapReferences(const CloneMap& map) { flashingText = map.Map(flashingText); }

}  // namespace brim
