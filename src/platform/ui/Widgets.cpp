#include "platform/ui/Widgets.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace brim {

Anchor RectTransform::Resolved() const {
  if (anchor != Anchor::Inherit) return anchor;
  if (!attached()) return Anchor::Top;
  for (const Object* o = object().parent(); o; o = o->parent())
    if (const RectTransform* rt = o->GetComponent<RectTransform>();
        rt && rt->anchor != Anchor::Inherit)
      return rt->anchor == Anchor::Stretch ? Anchor::Top
             : rt->anchor == Anchor::Fill  ? Anchor::Center
                                           : rt->anchor;
  return Anchor::Top;
}

Rect RectTransform::Place(Rect r, Anchor a, float extra) {
  switch (a) {
    case Anchor::Bottom:
      r.y += extra;
      break;
    case Anchor::Center:
      r.y += extra * 0.5f;
      break;
    case Anchor::Stretch:
    case Anchor::Fill:
      r.h += extra;
      break;
    case Anchor::Inherit:
    case Anchor::Top:
      break;
  }
  return r;
}

Rect RectTransform::Placed() const {
  const float extra = attached() ? engine().canvasHeight() - kCanvasHeight : 0.0f;
  if (extra == 0.0f) return rect;
  return Place(rect, Resolved(), extra);
}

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
  // Children across its whole width (its label, a price under it) take the new width; the
  // others keep their place from its right edge (a badge at its end).
  for (const auto& child : object().children())
    if (RectTransform* rt = child->GetComponent<RectTransform>()) {
      if (rt->rect.x == was.x && rt->rect.w == was.w)
        rt->rect.x = want.x, rt->rect.w = want.w;
      else
        rt->rect.x += (want.x + want.w) - (was.x + was.w);
    }
}

}  // namespace brim
