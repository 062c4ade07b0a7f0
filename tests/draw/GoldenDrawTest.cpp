#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace brim {
namespace {

// The draws of a seed are the same to the last bit from build to build: the machine's
// physics, the order of the frame and the seeding of the shared generator all feed them.
// These are the first two draws of a few seeds as the headless game plays them. A change
// that moves any of them changes what every player sees for a seed; only a deliberate
// change of the machine's physics may update them, and the fairness audit is then run again.
struct Golden {
  int seed;
  const char* draws;
};

const Golden kGolden[] = {
    {1,
     "draw 1: 29 11 42 36 13 28 bonus 4 rate 2.48 %\n"
     "draw 2: 25 18 27 22 23 10 bonus 35 rate 2.30 %\n"},
    {2,
     "draw 1: 39 29 17 28 41 11 bonus 38 rate 1.17 %\n"
     "draw 2: 25 11 7 4 14 24 bonus 41 rate 1.57 %\n"},
    {3,
     "draw 1: 23 37 30 28 39 26 bonus 43 rate 2.18 %\n"
     "draw 2: 31 17 23 27 32 28 bonus 9 rate 3.30 %\n"},
    {7,
     "draw 1: 41 31 39 9 18 40 bonus 24 rate 2.32 %\n"
     "draw 2: 13 30 23 31 18 44 bonus 29 rate 1.74 %\n"},
    {42,
     "draw 1: 21 10 45 23 40 36 bonus 5 rate 2.54 %\n"
     "draw 2: 39 31 20 34 42 1 bonus 13 rate 2.03 %\n"},
};

// The "draw N: ..." lines of a run's output.
std::string DrawLines(const std::string& out) {
  std::istringstream in(out);
  std::string line, lines;
  while (std::getline(in, line)) {
    if (line.rfind("draw ", 0) == 0) lines += line + "\n";
  }
  return lines;
}

TEST(GoldenDrawTest, TheFirstDrawsOfEachSeedStayAsPinned) {
  for (const Golden& g : kGolden) {
    SCOPED_TRACE("seed " + std::to_string(g.seed));
    test::TempDir data;
    const test::RunResult run = test::RunWith({"--headless", "--draws", "2", "--seed",
                                               std::to_string(g.seed), "--data-dir", data.path()});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(DrawLines(run.out), g.draws);
  }
}

}  // namespace
}  // namespace brim
