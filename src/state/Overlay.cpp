/*
 * Passes toasts and the banner to the most recently registered overlay, looked up on every call; a
 * request made while there is none is dropped, not queued.
 */
#include "state/Overlay.h"

#include "platform/Component.h"
#include "platform/Ref.h"
#include "state/DataManager.h"

namespace brim {

namespace {
Ref<Component> registered;
}  // namespace

void RegisterOverlay(Component& overlay) { registered = Ref<Component>(&overlay); }

Overlay* LiveOverlay() { return dynamic_cast<Overlay*>(registered.Get()); }

void Toast(const std::string& text) {
  if (text.empty()) return;
  if (Overlay* overlay = LiveOverlay()) overlay->ShowDebugMessage(text);
}

void Toast(const std::string& korean, const std::string& english) {
  const DataManager* data = DataManager::instance.Get();
  // Without a DataManager the English text is used.
  Toast(data && data->IsKorean() ? korean : english);
}

void ShowBanner() {
  if (Overlay* overlay = LiveOverlay()) overlay->ShowBanner();
}

}  // namespace brim
