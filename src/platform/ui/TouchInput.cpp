/*
 * Turns pointer events into button clicks in two steps: a canvas point is resolved to the topmost
 * object that takes touches, then to the nearest button on or above it. Down remembers that
 * button's object, Move keeps the hover current, and Up clicks only if the same lookup leads back
 * to the remembered object. While a full-screen ad is up, press and release are tested against its
 * rectangles instead. Press does the lookup for a named object and leaves the pointer state alone.
 */
#include "platform/ui/TouchInput.h"

#include "platform/Engine.h"
#include "platform/SceneWalk.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ui/HouseAd.h"
#include "platform/ui/Widgets.h"
#include "platform/window/CanvasMapping.h"
#include "platform/window/Window.h"

namespace brim {

namespace {

bool TakesTouches(const Object& o) {
  for (const auto& c : o.components()) {
    const Component* p = c.get();
    if (!p->enabled()) continue;
    if (dynamic_cast<const Image*>(p) || dynamic_cast<const Text*>(p) ||
        dynamic_cast<const RawImage*>(p))
      return true;
  }
  return false;
}

// One enabled group that lets touches through opens its whole subtree; a blocking group nested
// inside it does not undo that.
bool TouchesPassThrough(const Object& o) {
  for (const Object* a = &o; a; a = a->parent())
    if (const auto* group = a->GetComponent<CanvasGroup>();
        group && group->enabled() && !group->blocksTouches)
      return true;
  return false;
}

}  // namespace

Object* TouchInput::Hit(Engine& engine, float x, float y) {
  Object* top = nullptr;
  auto visit = [&top, x, y](Object& o) {
    // Each match overwrites the one before, so the object visited last wins. Placed() makes hits
    // follow the anchor: on a canvas 1400 tall, a Bottom widget laid out at y 1200 is hit from
    // 1320.
    const RectTransform* rect = o.GetComponent<RectTransform>();
    if (rect && rect->enabled() && rect->Placed().Contains(x, y) && TakesTouches(o) &&
        !TouchesPassThrough(o))
      top = &o;
  };
  // Drawing order: the active scene, then the objects that survive loads (drawn on top).
  if (const Scene* scene = engine.activeScene()) WalkActive(*scene, visit);
  WalkActive(engine.persistentScene(), visit);
  return top;
}

// Stops at the first button even if it cannot be pressed, so a disabled button absorbs the touch
// instead of passing it to one further up.
Button* TouchInput::ButtonFor(Object* hit) {
  for (Object* o = hit; o; o = o->parent())
    if (Button* b = o->GetComponent<Button>()) return b;
  return nullptr;
}

bool TouchInput::Pressable(const Button& button) {
  if (!button.isActiveAndEnabled() || !button.interactable) return false;
  for (const Object* o = &button.object(); o; o = o->parent())
    if (const auto* group = o->GetComponent<CanvasGroup>(); group && !group->interactable)
      return false;
  return true;
}

bool TouchInput::AdShowing() const { return house_ad::OnScreen(engine_.services()) != nullptr; }

Object* TouchInput::held() const {
  if (!down_) return nullptr;
  Object* p = pressed_.Get();
  return p && hovered_.Get() == p ? p : nullptr;
}

void TouchInput::Down(float x, float y) {
  Move(x, y);
  down_ = true;
  adPress_ = false;
  pressed_ = nullptr;
  if (ScreenAd* ad = house_ad::OnScreen(engine_.services())) {
    // The ad's rectangles are laid out for 9:16: on a canvas 1480 tall the shift is 100, so a
    // touch at y 1050 is tested as 950, inside kCloseWide.
    y -= house_ad::Shift(engine_.canvasHeight());
    adPress_ = house_ad::OnClose(x, y) || (ad->CanSkip() && house_ad::kSkip.Contains(x, y));
    // pressed_ stays null here, so if the ad goes away before the finger lifts, Up clicks nothing
    // beneath it.
    return;
  }
  Button* button = ButtonFor(Hit(engine_, x, y));
  if (button && Pressable(*button)) pressed_ = &button->object();
}

void TouchInput::Move(float x, float y) {
  x_ = x;
  y_ = y;
  if (AdShowing()) {
    hovered_ = nullptr;
    return;
  }
  Button* button = ButtonFor(Hit(engine_, x, y));
  hovered_ = button ? &button->object() : nullptr;
}

void TouchInput::Up(float x, float y) {
  if (!down_) return;
  Move(x, y);
  down_ = false;
  // The press state is copied and cleared first, so whatever Close, Skip or Click runs finds no
  // press pending.
  const bool adPress = adPress_;
  adPress_ = false;
  Object* pressed = pressed_.Get();
  pressed_ = nullptr;
  if (ScreenAd* ad = house_ad::OnScreen(engine_.services())) {
    // The press began outside the ad's buttons or before the ad appeared.
    if (!adPress) return;
    y -= house_ad::Shift(engine_.canvasHeight());
    if (house_ad::OnClose(x, y))
      ad->Close();
    else if (ad->CanSkip() && house_ad::kSkip.Contains(x, y))
      ad->Skip();
    return;
  }
  if (!pressed) return;
  // Looked up afresh, since the scene may have changed during the press.
  Button* button = ButtonFor(Hit(engine_, x, y));
  if (!button || &button->object() != pressed || !Pressable(*button)) return;
  button->Click();
}

void TouchInput::Cancel() {
  down_ = false;
  adPress_ = false;
  pressed_ = nullptr;
  hovered_ = nullptr;
}

bool TouchInput::OnWindowEvent(const WindowEvent& e, const CanvasMapping& map) {
  const float x = map.CanvasXFromPoint(e.x);
  const float y = map.CanvasYFromPoint(e.y);
  switch (e.kind) {
    case WindowEvent::Kind::PointerDown:
      Down(x, y);
      return true;
    case WindowEvent::Kind::PointerMove:
      Move(x, y);
      return true;
    case WindowEvent::Kind::PointerUp:
      Up(x, y);
      return true;
    case WindowEvent::Kind::PointerLeft:
      Cancel();
      return true;
    default:
      return false;
  }
}

bool TouchInput::Press(Engine& engine, const std::string& objectName, std::string* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = reason;
    return false;
  };
  // A full-screen ad takes every touch, as in Down and Up.
  if (house_ad::OnScreen(engine.services())) return fail("covered by a full-screen ad");
  Object* o = engine.Find(objectName);
  if (!o) return fail("no active object of that name");
  Button* button = o->GetComponent<Button>();
  if (!button || !button->isActiveAndEnabled()) return fail("no enabled button on it");
  if (!button->interactable) return fail("the button is not interactable");
  for (Object* a = o; a; a = a->parent())
    if (auto* group = a->GetComponent<CanvasGroup>(); group && !group->interactable)
      return fail("its canvas group is not interactable");
  // A button without an enabled RectTransform has no place to test, so it is clicked without the
  // cover check.
  if (const RectTransform* rect = o->GetComponent<RectTransform>(); rect && rect->enabled()) {
    const Rect at = rect->Placed();
    Object* hit = TouchInput::Hit(engine, at.x + at.w / 2, at.y + at.h / 2);
    if (TouchInput::ButtonFor(hit) != button) {
      if (why) *why = "covered by " + (hit ? hit->name : std::string("nothing that takes a touch"));
      return false;
    }
  }
  button->Click();
  return true;
}

}  // namespace brim
