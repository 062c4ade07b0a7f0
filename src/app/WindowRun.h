// The windowed run: the game in a portrait window with sound. Owns the window, the
// renderers, the touch input and the mixer; RunGame builds the services and the
// engine as for a headless run and hands the frame loop over to Loop.
//
// One frame (Frame): the window's events (pointer = touch, keys, quit) → the engine's
// frame (RunFrame with the real frame delta) → the world from the active camera → the
// UI over it → requested captures → Present. Nothing in a frame waits; the loop paces
// frames to 60 a second when the display does not.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/render/FrameCapture.h"
#include "platform/window/Window.h"

namespace brim {

class Engine;
class MixerAudio;
class Resources;
class FrameRenderer;
class ScriptPlayer;
class TouchInput;
struct Services;

class WindowRun : public ScreenCapture {
 public:
  // Time spent per frame, summed over the frames of the run.
  struct FrameTimes {
    int64_t frames = 0;
    double simulationSeconds = 0.0;  // input and the engine's frame
    double renderingSeconds = 0.0;   // drawing and showing the frame
  };

  // The window, or nothing with one log line saying why the run goes on headless: no
  // display (DISPLAY and WAYLAND_DISPLAY unset), or one that cannot open a window.
  static std::unique_ptr<WindowRun> Open(const Options& options);
  ~WindowRun() override;

  // The effects are played through the window's sound device (or, with none, silently)
  // instead of the recorder. Before the scene plays anything.
  void AttachAudio(Services& services, const Resources& resources);

  // Runs frames until the player quits (Escape, closing the window, the game's own quit)
  // or --frames N have run, saving frame N to --screenshot. Ends with a quit requested,
  // so the caller's own loop runs no frame more and delivers the quit.
  void Loop(Engine& engine, ScriptPlayer& player, std::ostream& out);

  // One frame of `deltaSeconds` real time.
  void Frame(Engine& engine, double deltaSeconds);
  // Runs one frame and gives its picture, read after drawing and before showing it.
  RgbImage FrameAndCapture(Engine& engine, double deltaSeconds);

  void RequestCapture(std::function<void(const RgbImage&)> done) override;

  Window& window() { return *window_; }
  TouchInput* touch() { return touch_.get(); }
  FrameRenderer& renderer() { return *renderer_; }
  const FrameTimes& times() const { return times_; }

 private:
  WindowRun() = default;
  void HandleEvents(Engine& engine);
  void Render(Engine& engine, float deltaSeconds);

  std::string screenshot_;
  int64_t frames_ = 0;  // 0: until the player quits
  std::unique_ptr<Window> window_;
  std::unique_ptr<FrameRenderer> renderer_;
  std::unique_ptr<MixerAudio> audio_;
  std::unique_ptr<TouchInput> touch_;
  Engine* touchEngine_ = nullptr;  // the engine touch_ was made for
  std::vector<WindowEvent> events_;
  std::vector<std::function<void(const RgbImage&)>> captures_;
  FrameTimes times_;
};

}  // namespace brim
