#include <gtest/gtest.h>

#include <sstream>

#include "app/Autoplay.h"
#include "app/FairnessReport.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// A machine whose wind does not blow never catches a ball: the autoplay resets each
// stalled draw, and after a few stalls in a row it stops instead of trying forever.
TEST(AutoplayTest, ABrokenMachineStopsTheRunAfterAFewStallsInARow) {
  const std::string toml = test::ShippedConfigWith({{"windSpeed", "0"}});
  ASSERT_FALSE(toml.empty());
  test::TempDir assets;
  assets.Write("config/main2.toml", toml);
  test::GameHarness h;
  h.SetAssetsOverride(assets.path());
  h.Boot();
  FairnessReport report;
  std::ostringstream out;
  constexpr double kStall = 20.0;  // game seconds; the run's own is ten minutes
  Autoplay autoplay(h.engine(), 5, out, report, kStall);
  bool finished = false;
  // Start-up, the intro and the draws: far fewer frames than the stalls take at scale 3.
  for (int frame = 0; frame < 60 * 200 && !finished; ++frame) {
    h.Step();
    finished = autoplay.AfterFrame();
  }
  EXPECT_TRUE(finished);
  EXPECT_TRUE(autoplay.stalled());
  EXPECT_EQ(autoplay.played(), 0);
  EXPECT_EQ(report.faults(), Autoplay::kMaxStallsInARow);
  EXPECT_EQ(h.log().Count("autoplay: no result after 20 s of game time; resetting the draw"), 2);
  EXPECT_TRUE(h.log().Contains(LogLevel::Error, "3 draws in a row; stopping"));
  EXPECT_TRUE(autoplay.AfterFrame());  // stays stopped
}

}  // namespace
}  // namespace brim
