#include "state/Overlay.h"

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

namespace {
Ref<Component> registered;
}  // namespace

void RegisterOverlay(Component& overlay) { registered = Ref<Component>(&overlay); }

Overlay* LiveOverlay() { return dynamic_cast<Overlay*>(registered.Get()); }

void Toast(const std::string& text) {
  if (Overlay* overlay = LiveOverlay()) overlay->ShowDebugMessage(text);
}

void ShowBanner() {
  if (Overlay* overlay = LiveOverlay()) overlay->ShowBanner();
}

}  // namespace brim
