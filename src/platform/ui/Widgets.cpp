#include "platform/ui/Widgets.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace brim {

void Text::SetText(const std::string& text) {
  text_ = text;
  // A template's text (or one not yet attached) has no engine to report to.
  if (attached() && !object().IsTemplate()) engine().NotifyTextSet(*this);
}

void Button::Click() {
  // Copied: a handler may change the bindings.
  const auto handlers = onClick;
  for (const auto& fn : handlers) fn();
}

}  // namespace brim
