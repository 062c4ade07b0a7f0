// The game's window: a portrait window with an OpenGL context, and the input it
// receives (the mouse is the touch; keys by name). The renderer draws into the current
// context between PollEvents and Present. SDL2 provides it on the desktop
// (SdlWindow); another backend (GLFW in the browser build) implements the same.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/window/CanvasMapping.h"

namespace brim {

struct WindowSettings {
  std::string title = "Brimvale";
  float scale = 0.0f;          // = 0 // window width as a factor of 720; 0: fit the display
  float shape = 16.0f / 9.0f;  // the window's height over its width
};

struct WindowEvent {
  enum class Kind {
    PointerDown,  // the left button or a finger went down at (x, y)
    PointerMove,
    PointerUp,
    PointerLeft,  // the pointer left the window
    KeyDown,      // `key` went down (key repeats are not reported)
    KeyUp,
    Minimized,  // the app went to the background
    Restored,   // and came back
    Quit,       // the window was closed
  };
  Kind kind = Kind::Quit;
  float x = 0.0f, y = 0.0f;  // window points
  std::string key;           // "A".."Z", "0".."9", "Escape", "Space", "Return", ...
};

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  virtual ~Window() = default;

  // Appends the events that arrived since the last call.
  virtual void PollEvents(std::vector<WindowEvent>& out) = 0;
  // Shows the frame drawn since the last Present.
  virtual void Present() = 0;
  virtual void DrawableSize(int& width, int& height) const = 0;
  virtual void WindowSize(int& width, int& height) const = 0;
  // Queues an event as though the mouse, the keyboard or the window manager had made
  // it: it arrives through the same queue as the device's own (tests, scripted input).
  virtual void Post(const WindowEvent& event) = 0;
  // The GL version and renderer strings, for the log.
  virtual std::string Describe() const = 0;
  // Puts text on the desktop's clipboard; false when there is none.
  virtual bool SetClipboardText(const std::string& /*text*/) { return false; }

  CanvasMapping Mapping() const {
    int dw = 0, dh = 0, ww = 0, wh = 0;  // points and pixels differ on HiDPI displays
    DrawableSize(dw, dh);
    WindowSize(ww, wh);
    return CanvasMapping::Fit(dw, dh, ww);
  }
};

// True when a display is there to open a window on: DISPLAY or WAYLAND_DISPLAY is set.
bool DisplayAvailable();

}  // namespace brim
