/*
 * Opens an SDL window with an OpenGL 3.3 core context and carries input between SDL's event queue
 * and the game's WindowEvent. Open builds the object step by step and hands it out once the
 * context reports at least 3.3; on failure the half-built object is dropped and its destructor
 * undoes just what was started. Post pushes events into the same SDL queue that PollEvents drains,
 * so posted input takes the path of real input. Describe reads GL strings and so needs the context
 * that Open made current.
 */
#include "platform/desktop/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Math.h"
#include "platform/render/Gl.h"

namespace brim {

namespace {

// Part of the display's usable area a fitted window may take, and the steps its scale
// is rounded down to (so a desktop of 1400 rows gives exactly 720 x 1280).
constexpr float kFitShare = 0.92f;
constexpr float kFitStep = 0.05f;

float FitScale(float height) {
  SDL_Rect usable{};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return 1.0f;
  const float fit = std::min(usable.w * kFitShare / kCanvasWidth, usable.h * kFitShare / height);
  const float stepped = std::floor(fit / kFitStep) * kFitStep;
  return std::clamp(stepped, 0.25f, 1.0f);
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& settings, std::string* why) {
  auto fail = [why](const std::string& reason) {
    if (why) *why = reason;
    return std::unique_ptr<SdlWindow>();
  };
  std::unique_ptr<SdlWindow> w(new SdlWindow());
  // Only drivers that show a window on a display; SDL_VIDEODRIVER still overrides. (SDL
  // would otherwise fall back to an offscreen driver and "open" a window nobody sees.)
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "x11,wayland", SDL_HINT_DEFAULT);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("SDL video: ") + SDL_GetError());
  // Set only after SDL started, so the destructor does not quit a subsystem that this window did
  // not start.
  w->videoStarted_ = true;

  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);

  // Height over width; NaN, infinity, zero and negatives fall back to 16:9, which makes the canvas
  // 720 x 1280.
  const float shape =
      std::isfinite(settings.shape) && settings.shape > 0.0f ? settings.shape : 16.0f / 9.0f;
  const float tall = kCanvasWidth * shape;
  const float scale = settings.scale > 0.0f ? settings.scale : FitScale(tall);
  const int width = std::max(1, static_cast<int>(std::lround(kCanvasWidth * scale)));
  const int height = std::max(1, static_cast<int>(std::lround(tall * scale)));
  w->window_ = SDL_CreateWindow(
      settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
      SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w->window_) return fail(std::string("SDL window: ") + SDL_GetError());
  w->context_ = SDL_GL_CreateContext(w->window_);
  if (!w->context_) return fail(std::string("OpenGL 3.3 core context: ") + SDL_GetError());
  SDL_GL_MakeCurrent(w->window_, static_cast<SDL_GLContext>(w->context_));
  SDL_GL_SetSwapInterval(1);  // vsync where the driver has it; nothing waits otherwise

  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // The version as a two-digit number: 3.3 is 33 and 4.1 is 41, while 3.2 gives 32 and is refused.
  // If the queries wrote nothing, the zeros are refused too.
  if (major * 10 + minor < 33)
    return fail("OpenGL " + std::to_string(major) + "." + std::to_string(minor) +
                " is older than 3.3");
  return w;
}

// Undoes Open in reverse: the context goes before its window, the window before the video
// subsystem. The members are checked because Open may have stopped partway.
SdlWindow::~SdlWindow() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  // The last user of SDL lets it release its global state (its D-Bus connection too).
  if (videoStarted_ && SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Appends to `out` without clearing it and runs until SDL's queue is empty. A `continue` inside
// the switch drops the event, a `break` passes it on.
void SdlWindow::PollEvents(std::vector<WindowEvent>& out) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    WindowEvent ev;
    switch (e.type) {
      case SDL_QUIT:
        ev.kind = WindowEvent::Kind::Quit;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.button != SDL_BUTTON_LEFT) continue;
        ev.kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Kind::PointerDown
                                                : WindowEvent::Kind::PointerUp;
        // Window coordinates, which can differ from drawable pixels on a HiDPI display; compare
        // WindowSize with DrawableSize.
        ev.x = static_cast<float>(e.button.x);
        ev.y = static_cast<float>(e.button.y);
        break;
      case SDL_MOUSEMOTION:
        ev.kind = WindowEvent::Kind::PointerMove;
        ev.x = static_cast<float>(e.motion.x);
        ev.y = static_cast<float>(e.motion.y);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) continue;
        ev.kind = e.type == SDL_KEYDOWN ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp;
        ev.key = SDL_GetKeyName(e.key.keysym.sym);
        if (ev.key.empty()) continue;
        break;
      case SDL_WINDOWEVENT:
        // Hiding counts as minimizing and showing as restoring, so the first showing of the window
        // can yield Restored as well.
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED ||
            e.window.event == SDL_WINDOWEVENT_HIDDEN) {
          ev.kind = WindowEvent::Kind::Minimized;
        } else if (e.window.event == SDL_WINDOWEVENT_RESTORED ||
                   e.window.event == SDL_WINDOWEVENT_SHOWN) {
          ev.kind = WindowEvent::Kind::Restored;
        } else if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
          ev.kind = WindowEvent::Kind::PointerLeft;
        } else {
          continue;
        }
        break;
      default:
        continue;
    }
    out.push_back(std::move(ev));
  }
}

void SdlWindow::Present() { SDL_GL_SwapWindow(window_); }

void SdlWindow::DrawableSize(int& width, int& height) const {
  SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
  SDL_GetWindowSize(window_, &width, &height);
}

// Window-state kinds and keys SDL does not know are dropped without a push. Coordinates are
// rounded to whole window units, so 10.6 arrives as 11.
void SdlWindow::Post(const WindowEvent& event) {
  SDL_Event e{};
  const int x = static_cast<int>(std::lround(event.x));
  const int y = static_cast<int>(std::lround(event.y));
  const Uint32 id = SDL_GetWindowID(window_);
  switch (event.kind) {
    case WindowEvent::Kind::PointerDown:
    case WindowEvent::Kind::PointerUp: {
      const bool down = event.kind == WindowEvent::Kind::PointerDown;
      e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
      e.button.windowID = id;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
      break;
    }
    case WindowEvent::Kind::PointerMove:
      e.type = SDL_MOUSEMOTION;
      e.motion.windowID = id;
      e.motion.x = x;
      e.motion.y = y;
      break;
    case WindowEvent::Kind::KeyDown:
    case WindowEvent::Kind::KeyUp: {
      // Inverse of the SDL_GetKeyName call in PollEvents, so `key` must be spelled as SDL names
      // it.
      const SDL_Keycode key = SDL_GetKeyFromName(event.key.c_str());
      if (key == SDLK_UNKNOWN) return;
      const bool down = event.kind == WindowEvent::Kind::KeyDown;
      e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
      e.key.windowID = id;
      e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
      e.key.keysym.sym = key;
      e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
      break;
    }
    case WindowEvent::Kind::Quit:
      e.type = SDL_QUIT;
      break;
    default:
      return;
  }
  SDL_PushEvent(&e);
}

bool SdlWindow::SetClipboardText(const std::string& text) {
  return SDL_SetClipboardText(text.c_str()) == 0;
}

std::string SdlWindow::Describe() const {
  // glGetString gives null when no context is current, and building a string from null is
  // undefined, hence the question marks.
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  int w = 0, h = 0;
  DrawableSize(w, h);
  return std::string("OpenGL ") + (version ? version : "?") + " on " + (renderer ? renderer : "?") +
         ", " + std::to_string(w) + " x " + std::to_string(h) + " pixels";
}

}  // namespace brim
