// Sixty seconds of game time at time scale 3 (three physics steps a frame) with a full
// machine, the real main scene against its bare-Bullet baseline:
//  - MachineMinuteThroughGame: the whole game (every component, the wind, triggers,
//    collisions and kicks), 1200 frames of 1/60 s after the machine has filled;
//  - MachineMinuteBareBullet: BareMachine, the same machine and the same rules on bare
//    Bullet (see BareMachine.h), filled and run the same way.
// Counters: game_s_per_cpu_s is simulated game seconds per second of CPU time.
#include <benchmark/benchmark.h>

#include "BareMachine.h"
#include "GameFixture.h"

namespace {

using namespace brim;

constexpr int kFillFrames = 60 * 16;  // time scale 1: the waves fill the machine

void MachineMinuteThroughGame(benchmark::State& state) {
  bench::Game game;
  for (int i = 0; i < kFillFrames; ++i) game.engine->RunFrame(1.0 / 60.0);
  game.engine->time().timeScale = 3.0f;
  for (auto _ : state) {
    for (int i = 0; i < 1200; ++i) game.engine->RunFrame(1.0 / 60.0);
  }
  state.counters["game_s_per_cpu_s"] = benchmark::Counter(
      60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void MachineMinuteBareBullet(benchmark::State& state) {
  bench::Game game;
  bench::BareMachine machine(*game.engine->activeScene(), 1);
  for (int i = 0; i < kFillFrames; ++i) machine.RunFrame(1.0 / 60.0);
  machine.SetTimeScale(3.0f);
  for (auto _ : state) {
    for (int i = 0; i < 1200; ++i) machine.RunFrame(1.0 / 60.0);
  }
  state.counters["game_s_per_cpu_s"] = benchmark::Counter(
      60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(MachineMinuteThroughGame)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK(MachineMinuteBareBullet)->Unit(benchmark::kMillisecond)->MinTime(3.0);
