// The page's hooks into the running game, for the page itself (leaving) and for the
// browser test, which reads the game as the headless harness does: a text by object
// name, whether an object is active, where a widget lies on the page (so the test taps
// it with a real touch), the press of a button by name, and whether the store still
// has a flush to IndexedDB running.
#include <emscripten.h>

#include <cstdio>
#include <optional>
#include <string>

#include "platform/Object.h"
#include "platform/ads/ScreenAd.h"
#include "platform/browser/BrowserStore.h"
#include "platform/ui/HouseAd.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/Widgets.h"
#include "web/WebApp.h"

using brim::theWebApp;

namespace {

// The answer of the last string hook; valid until the next call.
std::string answer;

const brim::Object* Named(const char* name) {
  return theWebApp && name ? theWebApp->engine().FindIncludingInactive(name) : nullptr;
}

// The house ad is no object of a scene: "HouseAd" is it while it is on screen,
// "HouseAdClose" and "HouseAdSkip" (while the ad offers it) its buttons.
brim::ScreenAd* AdOnScreen() {
  return theWebApp ? brim::house_ad::OnScreen(theWebApp->engine().services()) : nullptr;
}

std::optional<brim::Rect> HouseAdButton(const std::string& name) {
  brim::ScreenAd* ad = AdOnScreen();
  if (!ad) return std::nullopt;
  const float height = theWebApp->engine().canvasHeight();
  if (name == "HouseAdClose") return brim::house_ad::Placed(brim::house_ad::kCloseWide, height);
  if (name == "HouseAdSkip" && ad->CanSkip())
    return brim::house_ad::Placed(brim::house_ad::kSkip, height);
  return std::nullopt;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void brim_page_leave() {
  if (theWebApp) theWebApp->Leave();
}

// The results feed's last report line; empty before the first.
EMSCRIPTEN_KEEPALIVE const char* brim_results_line() {
  answer = theWebApp ? theWebApp->lastResultsLine() : std::string();
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int brim_ready() { return theWebApp && theWebApp->frames() > 0 ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE double brim_frames() {
  return theWebApp ? static_cast<double>(theWebApp->frames()) : 0.0;
}

// The object's text; "(no text)" when it has none or there is no such object.
EMSCRIPTEN_KEEPALIVE const char* brim_text(const char* name) {
  const brim::Object* o = Named(name);
  const brim::Text* t = o ? o->GetComponent<brim::Text>() : nullptr;
  answer = t ? t->text() : std::string("(no text)");
  return answer.c_str();
}

// 1 when the object and all above it are active.
EMSCRIPTEN_KEEPALIVE int brim_active(const char* name) {
  if (name && std::string(name) == "HouseAd") return AdOnScreen() ? 1 : 0;
  return theWebApp && name && theWebApp->engine().Find(name) ? 1 : 0;
}

// The widget's rectangle in CSS pixels from the canvas's top left: "x y w h"; empty
// when there is no such widget.
EMSCRIPTEN_KEEPALIVE const char* brim_rect(const char* name) {
  answer.clear();
  const brim::Object* o = Named(name);
  const brim::RectTransform* rt = o ? o->GetComponent<brim::RectTransform>() : nullptr;
  const std::optional<brim::Rect> adButton = name ? HouseAdButton(name) : std::nullopt;
  if (!rt && !adButton) return answer.c_str();
  const brim::CanvasMapping map = theWebApp->window().Mapping();
  const brim::Rect r = adButton ? *adButton : rt->Placed();
  const float x0 = map.PointXFromCanvas(r.x), y0 = map.PointYFromCanvas(r.y);
  const float x1 = map.PointXFromCanvas(r.x + r.w), y1 = map.PointYFromCanvas(r.y + r.h);
  char text[96];
  std::snprintf(text, sizeof text, "%.2f %.2f %.2f %.2f", x0, y0, x1 - x0, y1 - y0);
  answer = text;
  return answer.c_str();
}

// Presses the button on the named object as a touch would; 1 when it was pressed.
EMSCRIPTEN_KEEPALIVE int brim_press(const char* name) {
  return theWebApp && name && brim::TouchInput::Press(theWebApp->engine(), name) ? 1 : 0;
}

// Main-thread milliseconds per frame since the last call: "frames simulation rendering".
EMSCRIPTEN_KEEPALIVE const char* brim_frame_times() {
  const brim::WebApp::Times t = theWebApp ? theWebApp->TakeTimes() : brim::WebApp::Times{};
  char text[96];
  const double n = t.frames > 0 ? static_cast<double>(t.frames) : 1.0;
  std::snprintf(text, sizeof text, "%lld %.3f %.3f", static_cast<long long>(t.frames),
                t.simulationMs / n, t.renderingMs / n);
  answer = text;
  return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE int brim_store_flushing() { return brim::BrowserStore::PendingFlushes(); }

EMSCRIPTEN_KEEPALIVE int brim_sounds_played() { return theWebApp ? theWebApp->audio().plays() : 0; }

}  // extern "C"
