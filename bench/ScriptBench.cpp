// The script player over a long script: the input lookups of every frame of an
// 80,000-frame run whose script has one command a frame (no frame is run, so this is
// the player's own cost).
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "app/Script.h"
#include "platform/Engine.h"
#include "platform/Services.h"

namespace brim {
namespace {

void ScriptPlayerEightyThousandLines(benchmark::State& state) {
  constexpr int64_t kFrames = 80000;
  std::string text;
  for (int64_t f = 1; f <= kFrames; ++f) text += std::to_string(f) + " key Q\n";
  const ParsedScript parsed = ParseScript(text);
  Services services;
  Engine engine(services);
  std::ostringstream out;
  for (auto _ : state) {
    ScriptPlayer player(parsed.commands);
    for (int64_t frame = 1; frame <= kFrames; ++frame) {
      player.BeforeFrame(engine, frame, out);
      player.AfterFrame(engine, frame, out);
    }
    benchmark::DoNotOptimize(player.lastFrame());
  }
  state.counters["frames"] = kFrames;
}

}  // namespace
}  // namespace brim

BENCHMARK(brim::ScriptPlayerEightyThousandLines)->Unit(benchmark::kMillisecond);
