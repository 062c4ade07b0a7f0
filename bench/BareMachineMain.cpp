// brim_bare_machine: plays draws on the bare-Bullet baseline (BareMachine), or with
// --game on the real game in the same process, and prints what both are compared by:
// CPU time and physics steps per draw, game seconds per draw, and the machine's state
// averaged over every ball in play and every frame (mean height, mean speed, share in
// the wind, share swept by continuous collision detection).
//
//   brim_bare_machine [--game] [--draws N] [--seed S] [--assets DIR]
//
// The draws of the baseline run inside RunBareDraws, so a profiler can count it alone
// (valgrind --tool=callgrind --toggle-collect='*RunBareDraws*').
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <sstream>
#include <string>

#include "BareMachine.h"
#include "GameFixture.h"
#include "app/Autoplay.h"
#include "app/FairnessReport.h"
#include "platform/Log.h"

namespace {

using namespace brim;
using namespace brim::bench;

// Seconds of real time a headless run spends before it presses start (logo, intro).
constexpr double kLead = 2.0;

struct Result {
  int draws = 0, faults = 0;
  int64_t steps = 0;
  double gameSeconds = 0, cpuSeconds = 0;
  MachineSample sample;
};

double CpuSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

__attribute__((noinline)) void RunBareDraws(BareMachine& machine, int draws,
                                            MachineSample& sample) {
  for (int i = 0; i < static_cast<int>(kLead * 60); ++i) machine.RunFrame(1.0 / 60.0);
  machine.PressStart();
  while (machine.draws() < draws) {
    machine.RunFrame(1.0 / 60.0);
    machine.Sample(sample);
  }
}

Result Bare(int draws, int32_t seed, const std::string& assets) {
  Game game(seed, assets);  // only its scene is read
  BareMachine machine(*game.engine->activeScene(), seed);
  Result r;
  const double cpu = CpuSeconds();
  RunBareDraws(machine, draws, r.sample);
  r.cpuSeconds = CpuSeconds() - cpu;
  r.draws = machine.draws();
  r.faults = machine.faults();
  r.steps = machine.steps();
  r.gameSeconds = machine.gameTime();
  return r;
}

Result Played(int draws, int32_t seed, const std::string& assets) {
  Game game(seed, assets);
  std::ostringstream lines;
  FairnessReport report;
  Autoplay autoplay(*game.engine, draws, lines, report);
  Result r;
  const double cpu = CpuSeconds();
  bool started = false;
  while (!autoplay.AfterFrame()) {
    game.engine->RunFrame(1.0 / 60.0);
    started = started || game.engine->time().timeScale > 1.5f;
    if (started) game.Sample(r.sample);
  }
  r.cpuSeconds = CpuSeconds() - cpu;
  r.draws = report.draws();
  r.faults = report.faults();
  r.steps = game.physics.stepCount();
  r.gameSeconds = game.engine->time().time;
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  bool game = false;
  int draws = 20;
  int32_t seed = 1;
  std::string assets;  // --assets: a folder searched before the installed assets
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    auto number = [&](auto& out) {
      if (i + 1 >= argc) return false;
      const char* v = argv[++i];
      return std::from_chars(v, v + std::strlen(v), out).ec == std::errc();
    };
    if (!std::strcmp(a, "--game")) {
      game = true;
    } else if (!std::strcmp(a, "--draws") && number(draws) && draws > 0) {
    } else if (!std::strcmp(a, "--seed") && number(seed)) {
    } else if (!std::strcmp(a, "--assets") && i + 1 < argc) {
      assets = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: brim_bare_machine [--game] [--draws N>0] [--seed S] [--assets DIR]\n");
      return 2;
    }
  }
  const Result r = game ? Played(draws, seed, assets) : Bare(draws, seed, assets);
  const MachineSample& s = r.sample;
  const double n = s.ballFrames > 0 ? s.ballFrames : 1;
  std::printf(
      "%s draws %d faults %d | per draw: cpu %.4f s, steps %.0f, game %.2f s | "
      "balls in play %.2f, mean height %.4f, mean speed %.4f, in wind %.4f, swept %.4f\n",
      game ? "game" : "bare", r.draws, r.faults, r.cpuSeconds / r.draws,
      static_cast<double>(r.steps) / r.draws, r.gameSeconds / r.draws,
      s.ballFrames / (s.frames > 0 ? s.frames : 1), s.height / n, s.speed / n, s.inWind / n,
      s.swept / n);
  return 0;
}
