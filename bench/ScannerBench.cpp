// The ticket scanner's cost.
//  - BM_ScannerFrame: the scanner's work for one camera frame (the luminance picture
//    built from the RGBA frame, then the decode) against BM_BareDecode, zxing-cpp
//    reading the same RGBA frame itself with the same hints; at 1280 x 720 and
//    1920 x 1080, with a ticket in view (1) and without (0).
//  - BM_FramesToTicketLine: game frames from the camera handing over the first frame
//    with a ticket in it to the ticket's line (the game, headless, on a picture camera).
//  - BM_WindowFrame: a frame of the scanner scene in the window with the camera
//    running and no ticket in view, the scanner's steady state (a new 1280 x 720 frame
//    every other frame: uploaded, and decoded without a find) against
//    BM_WindowFrameNoCamera, the same scene without a camera; and
//    BM_WindowFramesToTicketLine, BM_FramesToTicketLine in the window. Needs a display: run
//    under `xvfb-run -s "-screen 0 1024x1400x24"`.
#include <ZXing/ReadBarcode.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/WindowRun.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/audio/AudioOutput.h"
#include "platform/desktop/DesktopCamera.h"
#include "platform/desktop/HostDevice.h"
#include "platform/desktop/QrEncode.h"
#include "platform/qr/QrDecoder.h"
#include "platform/render/FrameCapture.h"
#include "platform/store/SqliteStore.h"
#include "scenes/Scenes.h"
#include "state/DrawHistory.h"
#include "ticket/BarCodeReader.h"
#include "ticket/TicketPayload.h"

namespace brim {
namespace {

constexpr double kFrame = 1.0 / 60.0;

const std::string& Ticket() {
  static const std::string payload = MakeTicketPayload(1200, {{1, 2, 4, 16, 20, 45},
                                                              {3, 9, 15, 27, 33, 44},
                                                              {5, 6, 7, 8, 9, 10},
                                                              {11, 12, 13, 14, 15, 16},
                                                              {17, 18, 19, 20, 21, 22}});
  return payload;
}

Picture Frame(int width, int height, bool ticket) {
  CodeInView place;
  place.degrees = 12;
  place.noise = 16;
  place.scale = static_cast<float>(height) / 720.0f;
  return FrameWithCode(ticket ? EncodeQr(Ticket(), 6) : Picture{}, width, height, place);
}

void Expect(benchmark::State& state, bool found, bool ticket) {
  if (found != ticket)
    state.SkipWithError(ticket ? "the ticket was not read" : "a code was read from nothing");
}

void BM_ScannerFrame(benchmark::State& state) {
  const bool ticket = state.range(2) != 0;
  const Picture frame =
      Frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), ticket);
  LuminanceSource source;
  const QrDecoder decoder;
  bool found = false;
  for (auto _ : state) {
    source.Fill(frame.rgba.data(), frame.rgba.size(), frame.width, frame.height);
    const QrDecodeResult r = decoder.Decode(source);
    found = r.status == QrDecodeResult::Status::Found && r.text == Ticket();
    benchmark::DoNotOptimize(found);
  }
  Expect(state, found, ticket);
}

void BM_BareDecode(benchmark::State& state) {
  const bool ticket = state.range(2) != 0;
  const Picture frame =
      Frame(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), ticket);
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormat::QRCode);
  hints.setTryRotate(true);
  bool found = false;
  for (auto _ : state) {
    const ZXing::ImageView view(frame.rgba.data(), frame.width, frame.height,
                                ZXing::ImageFormat::RGBX);
    const ZXing::Result r = ZXing::ReadBarcode(view, hints);
    found = r.isValid() && r.text() == Ticket();
    benchmark::DoNotOptimize(found);
  }
  Expect(state, found, ticket);
}

void Sizes(benchmark::internal::Benchmark* b) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}})
    for (const int ticket : {1, 0}) b->Args({w, h, ticket});
  b->ArgNames({"w", "h", "ticket"})->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_ScannerFrame)->Apply(Sizes);
BENCHMARK(BM_BareDecode)->Apply(Sizes);

// The game's services on a temporary store, the packaged assets and a camera.
struct Game {
  std::string dir;
  std::unique_ptr<SqliteStore> store;
  std::unique_ptr<HostDevice> device;
  std::unique_ptr<Resources> resources;
  RecordingAudio audio;
  std::unique_ptr<DeviceCamera> camera;
  Services services;
  std::unique_ptr<Engine> engine;

  explicit Game(const CameraChoice& choice, bool besideFrame = false) {
    char pattern[] = "/tmp/brimvale-bench-XXXXXX";
    dir = mkdtemp(pattern) ? pattern : "/tmp";
    store = SqliteStore::Open(dir + "/prefs.sqlite3");
    device = std::make_unique<HostDevice>([] { return int64_t{1767225600LL * 1000000}; }, "ko");
    std::error_code ec;
    resources = std::make_unique<Resources>(
        Resources::DefaultRoots(std::filesystem::read_symlink("/proc/self/exe", ec).string()));
    audio.SetResources(resources.get());
    camera = MakeDesktopCamera(choice);
    services.device = device.get();
    services.store = store.get();
    services.resources = resources.get();
    services.audio = &audio;
    services.camera = camera.get();
    services.decodeBesideFrame = besideFrame;
    engine = std::make_unique<Engine>(services);
    engine->AddFrameStartHook([this] { camera->BeginFrame(engine->time().time); });
    LoadDrawHistory(*resources, services.dataDir, DrawHistory::Shared());  // as the game's run
    RegisterScenes(*engine);
    engine->LoadSceneNow("QRscanner");
  }
  ~Game() {
    engine.reset();
    std::error_code ec;
    if (dir != "/tmp") std::filesystem::remove_all(dir, ec);
  }
  BarCodeReader* Reader() const {
    Object* o = engine->Find("BarCodeReader");
    return o ? o->GetComponent<BarCodeReader>() : nullptr;
  }
};

bool Save(const Picture& p, const std::string& path) {
  std::string why;
  return WritePng(p, path, &why);
}

// Ten camera frames without a ticket, then the ticket held in view; empty when the
// pictures cannot be written.
std::string TicketComesIntoView(int empty) {
  char pattern[] = "/tmp/brimvale-bench-frames-XXXXXX";
  const std::string folder = mkdtemp(pattern) ? pattern : "";
  for (int i = 0; i <= empty; ++i)
    if (folder.empty() ||
        !Save(Frame(1280, 720, i == empty), folder + "/f" + std::to_string(10 + i) + ".png"))
      return "";
  return folder;
}

// Runs the scanner until the ticket's line; the frames from the ticket's first frame
// handed over to its line, or -1.
template <class RunFrame>
int64_t FramesToLine(Game& game, int empty, RunFrame run) {
  int64_t inView = -1, line = -1;
  run();
  BarCodeReader* reader = game.Reader();
  if (!reader) return -1;
  reader->onTicketShown = [&](const TicketCheck&) { line = game.engine->time().frameCount; };
  for (int f = 0; f < 600 && line < 0; ++f) {
    run();
    const auto& texture = reader->deviceCamTexture;
    if (inView < 0 && texture && texture->picture()->version > static_cast<uint64_t>(empty))
      inView = game.engine->time().frameCount;
  }
  return line < 0 || inView < 0 ? -1 : line - inView;
}

constexpr int kEmptyFrames = 10;

// Measures FramesToLine over the iterations, one new game each, frames run by
// `run(game)`.
template <class RunGameFrame>
void MeasureFramesToLine(benchmark::State& state, bool besideFrame, RunGameFrame run) {
  const std::string folder = TicketComesIntoView(kEmptyFrames);
  if (folder.empty()) {
    state.SkipWithError("cannot write the camera pictures");
    return;
  }
  double frames = 0, runs = 0;
  for (auto _ : state) {
    Game game({folder, true}, besideFrame);
    const int64_t n = FramesToLine(game, kEmptyFrames, [&] { run(game); });
    if (n < 0) {
      state.SkipWithError("the ticket was never read");
      break;
    }
    frames += static_cast<double>(n);
    ++runs;
  }
  if (runs > 0) state.counters["frames"] = frames / runs;
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
}

void BM_FramesToTicketLine(benchmark::State& state) {
  MeasureFramesToLine(state, false, [](Game& game) { game.engine->RunFrame(kFrame); });
}
BENCHMARK(BM_FramesToTicketLine)->Unit(benchmark::kMillisecond)->Iterations(3);

// One window, two scanner scenes: one with a camera looking for a ticket, one without.
struct WindowRig {
  std::unique_ptr<WindowRun> window;
  std::string picture;
  std::unique_ptr<Game> withCamera, withoutCamera;
  std::string error;

  WindowRig() {
    Options options;
    options.windowScale = 1.0f;
    window = WindowRun::Open(options);
    if (!window) {
      error = "no window (run under xvfb-run)";
      return;
    }
    picture = "/tmp/brimvale-bench-ticket-" + std::to_string(getpid()) + ".png";
    if (!Save(Frame(1280, 720, false), picture)) {
      error = "cannot write the camera picture";
      return;
    }
    withCamera = std::make_unique<Game>(CameraChoice{picture, true}, true);
    withoutCamera = std::make_unique<Game>(CameraChoice{"none", true}, true);
    for (int i = 0; i < 30; ++i) {  // past the start sequence and the first uploads
      window->Frame(*withCamera->engine, kFrame);
      window->Frame(*withoutCamera->engine, kFrame);
    }
  }
  ~WindowRig() {
    withCamera.reset();
    withoutCamera.reset();
    std::error_code ec;
    if (!picture.empty()) std::filesystem::remove(picture, ec);
  }
};

WindowRig& TheWindowRig() {
  static WindowRig rig;
  return rig;
}

void WindowFrames(benchmark::State& state, bool camera) {
  WindowRig& rig = TheWindowRig();
  if (!rig.error.empty()) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  Engine& engine = *(camera ? rig.withCamera : rig.withoutCamera)->engine;
  const WindowRun::FrameTimes before = rig.window->times();
  for (auto _ : state) rig.window->Frame(engine, kFrame);
  const WindowRun::FrameTimes after = rig.window->times();
  const double frames = static_cast<double>(after.frames - before.frames);
  if (frames <= 0) return;
  state.counters["sim_ms"] = (after.simulationSeconds - before.simulationSeconds) * 1e3 / frames;
  state.counters["render_ms"] = (after.renderingSeconds - before.renderingSeconds) * 1e3 / frames;
}

void BM_WindowFrame(benchmark::State& state) { WindowFrames(state, true); }
void BM_WindowFrameNoCamera(benchmark::State& state) { WindowFrames(state, false); }
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_WindowFrameNoCamera)->Unit(benchmark::kMillisecond)->Iterations(300);

// As BM_FramesToTicketLine, in the window, where the decode runs beside the frame.
void BM_WindowFramesToTicketLine(benchmark::State& state) {
  WindowRig& rig = TheWindowRig();
  if (!rig.error.empty()) {
    state.SkipWithError(rig.error.c_str());
    return;
  }
  MeasureFramesToLine(state, true, [&rig](Game& game) { rig.window->Frame(*game.engine, kFrame); });
}
BENCHMARK(BM_WindowFramesToTicketLine)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace brim
