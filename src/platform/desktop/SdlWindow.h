// The window on SDL2: an OpenGL 3.3 core context (double-buffered, with a depth
// buffer), sized to 720 x 1280 times the chosen scale or to fit the display's usable
// area, HiDPI-aware. Mouse buttons and motion become pointer events; SDL turns touches
// on a touch screen into the same mouse events.
#pragma once

#include <memory>
#include <string>

#include "platform/window/Window.h"

struct SDL_Window;

namespace brim {

class SdlWindow : public Window {
 public:
  // Nothing, with the reason in `why`, when SDL's video or the GL context cannot start.
  static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string* why);
  ~SdlWindow() override;

  void PollEvents(std::vector<WindowEvent>& out) override;
  void Present() override;
  void DrawableSize(int& width, int& height) const override;
  void WindowSize(int& width, int& height) const override;
  void Post(const WindowEvent& event) override;
  std::string Describe() const override;
  bool SetClipboardText(const std::string& text) override;

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool videoStarted_ = false;
};

}  // namespace brim
