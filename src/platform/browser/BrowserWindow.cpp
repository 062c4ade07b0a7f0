/*
 * Ties the game to the page's canvas: Open creates the WebGL 2 context, sizes the canvas and
 * registers the browser's callbacks. These turn mouse, touch and visibility events into
 * WindowEvents, which PollEvents hands over from one queue. Pointer positions and WindowSize are
 * in CSS pixels, DrawableSize in canvas pixels; FollowPageSize brings both sizes in step with the
 * page and the screen's pixel ratio.
 */
#include "platform/browser/BrowserWindow.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/render/Gl.h"

namespace brim {

namespace {

constexpr const char* kCanvas = "#canvas";

// Only the primary button presses and lifts; for the others EM_FALSE leaves the event to the
// browser. EM_TRUE after queueing prevents its default action.
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto* w = static_cast<BrowserWindow*>(user);
  WindowEvent ev;
  ev.x = static_cast<float>(e->targetX);
  ev.y = static_cast<float>(e->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      if (e->button != 0) return EM_FALSE;
      ev.kind = WindowEvent::Kind::PointerDown;
      break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
      if (e->button != 0) return EM_FALSE;
      ev.kind = WindowEvent::Kind::PointerUp;
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      ev.kind = WindowEvent::Kind::PointerMove;
      break;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
      ev.kind = WindowEvent::Kind::PointerLeft;
      break;
    default:
      return EM_FALSE;
  }
  w->Queue(ev);
  return EM_TRUE;
}

// The first finger down is the pointer until it lifts; other fingers are ignored.
EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  auto* w = static_cast<BrowserWindow*>(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // Unchanged fingers are listed too but say nothing new. With finger 5 down as the pointer, the
    // start and moves of finger 6 are skipped; when 5 lifts, activeTouch is -1 again, yet finger
    // 6, still down, does not take over, as only a new start can.
    if (!t.isChanged) continue;
    WindowEvent ev;
    ev.x = static_cast<float>(t.targetX);
    ev.y = static_cast<float>(t.targetY);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) {
      if (w->activeTouch >= 0) continue;
      w->activeTouch = t.identifier;
      ev.kind = WindowEvent::Kind::PointerDown;
    } else if (t.identifier != w->activeTouch) {
      continue;
    } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE) {
      ev.kind = WindowEvent::Kind::PointerMove;
    } else {
      w->activeTouch = -1;
      // The remaining type, touchcancel, ends the pointer without a release.
      ev.kind = type == EMSCRIPTEN_EVENT_TOUCHEND ? WindowEvent::Kind::PointerUp
                                                  : WindowEvent::Kind::PointerLeft;
    }
    w->Queue(ev);
  }
  return EM_TRUE;  // the page neither scrolls nor makes mouse events of it
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  WindowEvent ev;
  ev.kind = e->hidden ? WindowEvent::Kind::Minimized : WindowEvent::Kind::Restored;
  static_cast<BrowserWindow*>(user)->Queue(ev);
  return EM_FALSE;
}

// clang-format off
EM_JS(void, BrowserCopyText, (const char* text), {
  const s = UTF8ToString(text);
  if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(s).catch(() => {});
});
// clang-format on

// clang-format off
EM_JS(double, BrowserPixelRatio, (), { return window.devicePixelRatio || 1; });
// clang-format on

}  // namespace

std::unique_ptr<BrowserWindow> BrowserWindow::Open(std::string* why) {
  std::unique_ptr<BrowserWindow> w(new BrowserWindow());
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.depth = EM_TRUE;
  attrs.stencil = EM_FALSE;
  // Multisampling where pixels are large; a phone's dense screen (pixel ratio 2 and more)
  // shows smooth edges without it, and its fill costs a software rasteriser half its rate.
  attrs.antialias = BrowserPixelRatio() < 2.0 ? EM_TRUE : EM_FALSE;
  attrs.alpha = EM_FALSE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &attrs);
  if (ctx <= 0) {
    if (why) *why = "the browser gives no WebGL 2 context";
    return nullptr;
  }
  w->context_ = static_cast<int>(ctx);
  // GL calls go to the current context, so this comes before any of them.
  emscripten_webgl_make_context_current(ctx);
  w->FollowPageSize();

  // The callbacks keep the raw pointer; moving the unique_ptr leaves the object where it is, and
  // the destructor takes the callbacks back.
  Listen(w.get(), true);
  return w;
}

// The page's pointer, touch and visibility events to this window, or (on = false) none.
void BrowserWindow::Listen(void* self, bool on) {
  if (!on) self = nullptr;
  // A null callback removes the registered one, so the same calls serve both directions.
  const auto mouse = on ? OnMouse : nullptr;
  const auto touch = on ? OnTouch : nullptr;
  emscripten_set_mousedown_callback(kCanvas, self, EM_TRUE, mouse);
  emscripten_set_mouseup_callback(kCanvas, self, EM_TRUE, mouse);
  emscripten_set_mousemove_callback(kCanvas, self, EM_TRUE, mouse);
  emscripten_set_mouseleave_callback(kCanvas, self, EM_TRUE, mouse);
  emscripten_set_touchstart_callback(kCanvas, self, EM_TRUE, touch);
  emscripten_set_touchmove_callback(kCanvas, self, EM_TRUE, touch);
  emscripten_set_touchend_callback(kCanvas, self, EM_TRUE, touch);
  emscripten_set_touchcancel_callback(kCanvas, self, EM_TRUE, touch);
  emscripten_set_visibilitychange_callback(self, EM_TRUE, on ? OnVisibility : nullptr);
}

BrowserWindow::~BrowserWindow() {
  // Callbacks go first, so none can queue into a window that is gone.
  Listen(nullptr, false);
  if (context_ > 0) emscripten_webgl_destroy_context(context_);
}

void BrowserWindow::FollowPageSize() {
  double cw = 0, ch = 0;
  emscripten_get_element_css_size(kCanvas, &cw, &ch);
  cssWidth_ = std::max(1, static_cast<int>(std::lround(cw)));
  cssHeight_ = std::max(1, static_cast<int>(std::lround(ch)));
  // A canvas of 390 x 844 CSS pixels at ratio 3 gives 1170 x 2532; a ratio of 4 is held to 3,
  // which bounds the pixels to fill. The products use the unrounded size: 100.4 at ratio 2 gives
  // 201, where rounding first would give 200. An area of 0 becomes 1 x 1.
  const double ratio = std::clamp(BrowserPixelRatio(), 1.0, 3.0);
  const int w = std::max(1, static_cast<int>(std::lround(cw * ratio)));
  const int h = std::max(1, static_cast<int>(std::lround(ch * ratio)));
  // Setting a canvas's size clears it even when the numbers are the same, hence the comparison.
  if (w != width_ || h != height_) {
    emscripten_set_canvas_element_size(kCanvas, w, h);
    width_ = w;
    height_ = h;
  }
}

void BrowserWindow::PollEvents(std::vector<WindowEvent>& out) {
  // Appends, so events already in out stay; clearing the queue keeps an event from being delivered
  // twice.
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
}

void BrowserWindow::DrawableSize(int& width, int& height) const {
  width = width_;
  height = height_;
}

void BrowserWindow::WindowSize(int& width, int& height) const {
  width = cssWidth_;
  height = cssHeight_;
}

// A posted event goes through the same Queue as the browser's own.
void BrowserWindow::Post(const WindowEvent& event) { Queue(event); }

std::string BrowserWindow::Describe() const {
  // glGetString gives null on an error, and a string must not be built from null, so "?" stands
  // in.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(version ? version : "?") + " on " + (renderer ? renderer : "?") + ", " +
         std::to_string(width_) + " x " + std::to_string(height_) + " pixels";
}

bool BrowserWindow::SetClipboardText(const std::string& text) {
  // The browser writes the clipboard later and the script drops a refusal, so the result does not
  // depend on it.
  BrowserCopyText(text.c_str());
  return true;
}

}  // namespace brim
