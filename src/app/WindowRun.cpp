/*
 * Opens a window with its renderer and runs the engine's frames in it at a steady pace. Open
 * either yields a complete run or gives up with a log line, and Loop then drives it, wrapping the
 * script player's input and prints around each Frame. Within a frame, events reach the engine
 * first, then it simulates, then Render draws and serves the waiting captures, and Present comes
 * last. HandleEvents must have run before Render, because it creates the touch input that Render
 * passes on to the renderer.
 */
#include "app/WindowRun.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "app/Script.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/desktop/MixerAudio.h"
#include "platform/desktop/SdlWindow.h"
#include "platform/render/FrameRenderer.h"
#include "platform/ui/TouchInput.h"

namespace brim {

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTargetFrameSeconds = 1.0 / 60.0;
constexpr double kLongestFrameSeconds = 0.25;  // a stall (a dragged window) counts as this much
const char* const kSystemFontDir = "/usr/share/fonts/truetype/nanum/";
const char* const kRegularFont = "NanumSquareRoundR.ttf";
const char* const kBoldFont = "NanumSquareRoundB.ttf";

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// A regular file under the assets directory's "fonts" wins; otherwise the system path is returned
// without a check, so a missing font only shows when the renderer starts. The error_code overload
// reports a failed file query as "not a regular file" instead of throwing.
std::string FindFont(const Options& options, const char* file) {
  std::error_code ec;
  if (!options.assetsDir.empty()) {
    const std::filesystem::path own = std::filesystem::path(options.assetsDir) / "fonts" / file;
    if (std::filesystem::is_regular_file(own, ec)) return own.string();
  }
  return std::string(kSystemFontDir) + file;
}

}  // namespace

std::unique_ptr<WindowRun> WindowRun::Open(const Options& options) {
  if (!DisplayAvailable()) {
    Log::Info("no display (DISPLAY and WAYLAND_DISPLAY are unset); running headless");
    return nullptr;
  }
  WindowSettings settings;
  settings.scale = options.windowScale;
  // A shape of 0 or less keeps the default in WindowSettings.
  if (options.windowShape > 0.0f) settings.shape = options.windowShape;
  std::string why;
  std::unique_ptr<SdlWindow> window = SdlWindow::Open(settings, &why);
  if (!window) {
    Log::Warning("no window (" + why + "); running headless");
    return nullptr;
  }
  std::unique_ptr<WindowRun> run(new WindowRun());
  run->window_ = std::move(window);
  run->renderer_ = std::make_unique<FrameRenderer>();
  // `run` already owns the window here, so returning nothing on failure destroys the window as
  // well and leaves none open beside the headless run.
  if (!run->renderer_->Init(FindFont(options, kRegularFont), FindFont(options, kBoldFont), &why)) {
    Log::Warning("the renderer did not start (" + why + "); running headless");
    return nullptr;
  }
  run->screenshot_ = options.screenshot;
  run->frames_ = options.frames ? *options.frames : 0;
  Log::Info("window: " + run->window_->Describe());
  return run;
}

WindowRun::~WindowRun() = default;

// The services receive a bare pointer while this object keeps ownership, so the run must outlive
// every use of services.audio.
void WindowRun::AttachAudio(Services& services, const Resources& resources) {
  audio_ = std::make_unique<MixerAudio>();
  audio_->SetResources(&resources);
  services.audio = audio_.get();
}

void WindowRun::RequestCapture(std::function<void(const RgbImage&)> done) {
  if (done) captures_.push_back(std::move(done));
}

void WindowRun::HandleEvents(Engine& engine) {
  // The touch input is bound to one engine. Another engine gets a new one, which drops the touch
  // state gathered for the former.
  if (touchEngine_ != &engine) {
    touch_ = std::make_unique<TouchInput>(engine);
    touchEngine_ = &engine;
  }
  events_.clear();
  window_->PollEvents(events_);
  const CanvasMapping map = window_->Mapping();
  engine.SetCanvasHeight(map.canvasHeight);
  for (const WindowEvent& e : events_) {
    // Touch sees each event first; what it accepts never reaches the key and window handling
    // below.
    if (touch_->OnWindowEvent(e, map)) continue;
    switch (e.kind) {
      case WindowEvent::Kind::KeyDown:
        // Escape is the platform's back/quit: the run ends and the quit is delivered.
        if (e.key == "Escape")
          engine.RequestQuit();
        else
          engine.input().SetKeyHeld(e.key, true);
        break;
      case WindowEvent::Kind::KeyUp:
        engine.input().SetKeyHeld(e.key, false);
        break;
      // Minimised and hidden both arrive, as do restored and shown (also when the
      // window first opens): only a change of state is the app leaving or coming back.
      case WindowEvent::Kind::Minimized:
        if (!engine.paused()) engine.Pause(true);
        break;
      case WindowEvent::Kind::Restored:
        if (engine.paused()) engine.Pause(false);
        break;
      case WindowEvent::Kind::Quit:
        engine.RequestQuit();
        break;
      default:  // pointer events went to the touch input above
        break;
    }
  }
}

void WindowRun::Render(Engine& engine, float deltaSeconds) {
  int dw = 0, dh = 0;
  window_->DrawableSize(dw, dh);
  const CanvasMapping map = window_->Mapping();
  renderer_->Draw(engine, map, dw, dh, touch_.get(), deltaSeconds);
  if (captures_.empty()) return;
  const RgbImage image = renderer_->CaptureCanvas(map, dh);
  std::vector<std::function<void(const RgbImage&)>> done;
  // The list is emptied before the callbacks run, so one that requests another capture adds it for
  // the next frame and does not disturb this iteration.
  done.swap(captures_);
  for (auto& callback : done) callback(image);
}

void WindowRun::Frame(Engine& engine, double deltaSeconds) {
  const Clock::time_point start = Clock::now();
  HandleEvents(engine);
  engine.RunFrame(deltaSeconds);
  const Clock::time_point simulated = Clock::now();
  Render(engine, static_cast<float>(deltaSeconds));
  window_->Present();
  const Clock::time_point shown = Clock::now();
  ++times_.frames;
  times_.simulationSeconds += Seconds(simulated - start);
  times_.renderingSeconds += Seconds(shown - simulated);
}

RgbImage WindowRun::FrameAndCapture(Engine& engine, double deltaSeconds) {
  RgbImage image;
  // The callback writes to a local variable by reference. That holds because Render calls and
  // drops all waiting captures before Frame returns.
  RequestCapture([&image](const RgbImage& captured) { image = captured; });
  Frame(engine, deltaSeconds);
  return image;
}

void WindowRun::Loop(Engine& engine, ScriptPlayer& player, std::ostream& out) {
  Clock::time_point last = Clock::now();
  // The first frame has no predecessor to measure, so it is given the nominal 1/60 s.
  double delta = kTargetFrameSeconds;
  for (int64_t frame = 1; !engine.quitRequested() && (frames_ <= 0 || frame <= frames_); ++frame) {
    const Clock::time_point start = Clock::now();
    player.BeforeFrame(engine, frame, out);
    // Frames count from 1, so with frames_ at 0 this never matches.
    const bool shoot = !screenshot_.empty() && frame == frames_;
    if (shoot) {
      const RgbImage image = FrameAndCapture(engine, delta);
      std::string why;
      if (WritePng(image, screenshot_, &why))
        Log::Info("screenshot of frame " + std::to_string(frame) + ": " + screenshot_);
      else
        Log::Error("screenshot not saved: " + why);
    } else {
      Frame(engine, delta);
    }
    player.AfterFrame(engine, frame, out);
    // Without vsync nothing else keeps the frames at the display's pace.
    const double spent = Seconds(Clock::now() - start);
    // A frame that took 6 ms sleeps for about 10.7 ms; one that took 20 ms does not sleep.
    if (spent < kTargetFrameSeconds)
      std::this_thread::sleep_for(std::chrono::duration<double>(kTargetFrameSeconds - spent));
    const Clock::time_point now = Clock::now();
    // Measured from the end of one pass to the end of the next, sleep included. A 2 s stall
    // advances the game by 0.25 s only, and the lower bound keeps the delta above zero.
    delta = std::clamp(Seconds(now - last), 1e-4, kLongestFrameSeconds);
    last = now;
  }
  if (!screenshot_.empty() && frames_ <= 0)
    Log::Warning("--screenshot needs --frames N: no screenshot saved");
  // Averages need at least one frame to divide by: 0.3 s summed over 100 frames prints as 3.00 ms.
  if (times_.frames > 0) {
    char line[160];
    std::snprintf(
        line, sizeof line, "frame time over %lld frames: simulation %.2f ms, rendering %.2f ms",
        static_cast<long long>(times_.frames), times_.simulationSeconds * 1e3 / times_.frames,
        times_.renderingSeconds * 1e3 / times_.frames);
    Log::Info(line);
  }
  engine.RequestQuit();
}

}  // namespace brim
