// How the mixing looks, in two figures over 10 s of game time of a full machine (all 45
// balls, the catcher idle, in the menu), sampled every frame of 1/60 s:
//  - area_share: the share of the drum's inner disc (seen from the front) that some
//    ball covered at least once, on a grid of 0.05 world units;
//  - lower_area_share: the same for the lower half of the disc alone;
//  - lower_half_share: the mean share of the balls whose centre is below the drum's
//    centre.
// Only reads the balls' positions: the machine runs as in the game.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "GameFixture.h"

namespace {

using namespace brim;

constexpr int kFillFrames = 60 * 16;  // the waves fill the machine
constexpr int kSampleFrames = 60 * 10;
constexpr float kDrumX = -3.0f, kDrumY = 0.0f, kDrumRadius = 3.0f, kBallRadius = 0.25f;
constexpr float kCell = 0.05f;

void MachineMixingShares(benchmark::State& state) {
  double area = 0, lowerArea = 0, lower = 0;
  int balls = 0;
  for (auto _ : state) {
    bench::Game game(static_cast<int32_t>(state.range(0)));
    for (int i = 0; i < kFillFrames; ++i) game.engine->RunFrame(1.0 / 60.0);
    const int n = static_cast<int>(std::ceil(2 * kDrumRadius / kCell));
    std::vector<char> seen(static_cast<size_t>(n * n), 0);
    double lowerSum = 0;
    for (int f = 0; f < kSampleFrames; ++f) {
      game.engine->RunFrame(1.0 / 60.0);
      int inDrum = 0, below = 0;
      for (const Object* ball : game.engine->FindAllWithTag("Ball")) {
        const Vec3 p = ball->transform().position();
        const float dx = p.x - kDrumX, dy = p.y - kDrumY;
        if (dx * dx + dy * dy > kDrumRadius * kDrumRadius) continue;
        ++inDrum;
        if (dy < 0) ++below;
        // Every cell whose centre the ball's outline covers.
        for (int gy = 0; gy < n; ++gy) {
          const float cy = -kDrumRadius + (static_cast<float>(gy) + 0.5f) * kCell;
          if (std::fabs(cy - dy) > kBallRadius) continue;
          for (int gx = 0; gx < n; ++gx) {
            const float cx = -kDrumRadius + (static_cast<float>(gx) + 0.5f) * kCell;
            if ((cx - dx) * (cx - dx) + (cy - dy) * (cy - dy) <= kBallRadius * kBallRadius)
              seen[static_cast<size_t>(gy * n + gx)] = 1;
          }
        }
      }
      balls = inDrum;
      lowerSum += inDrum > 0 ? static_cast<double>(below) / inDrum : 0.0;
    }
    int inside = 0, covered = 0, insideLow = 0, coveredLow = 0;
    for (int gy = 0; gy < n; ++gy)
      for (int gx = 0; gx < n; ++gx) {
        const float cx = -kDrumRadius + (static_cast<float>(gx) + 0.5f) * kCell;
        const float cy = -kDrumRadius + (static_cast<float>(gy) + 0.5f) * kCell;
        if (cx * cx + cy * cy > kDrumRadius * kDrumRadius) continue;
        ++inside;
        covered += seen[static_cast<size_t>(gy * n + gx)];
        if (cy < 0) {
          ++insideLow;
          coveredLow += seen[static_cast<size_t>(gy * n + gx)];
        }
      }
    area = static_cast<double>(covered) / inside;
    lowerArea = static_cast<double>(coveredLow) / insideLow;
    lower = lowerSum / kSampleFrames;
  }
  state.counters["area_share"] = area;
  state.counters["lower_area_share"] = lowerArea;
  state.counters["lower_half_share"] = lower;
  state.counters["balls"] = balls;
}

}  // namespace

BENCHMARK(MachineMixingShares)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
