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

void FillWhenAlone::RemapReferences(const CloneMap& map) { partner = map.Map(partner); }

void FillWhenAlone::Apply() {
  const Object* other = partner.Get();
  const Rect want = other && other->activeSelf() ? paired : alone;
  RectTransform* own = object().GetComponent<RectTransform>();
  if (!own || own->rect == want) return;
  const Rect was = own->rect;
  own->rect = want;
  for (const auto& child : object().children())
    if (RectTransform* rt = child->GetComponent<RectTransform>(); rt && rt->rect == was)
      rt->rect = want;
}

}  // namespace brim
