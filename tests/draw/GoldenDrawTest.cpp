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
     "draw 1: 24 18 36 14 41 40 bonus 35 rate 1.82 %\n"
     "draw 2: 32 17 31 7 25 37 bonus 6 rate 2.39 %\n"},
    {2,
     "draw 1: 22 1 45 43 23 9 bonus 5 rate 1.79 %\n"
     "draw 2: 24 20 17 36 34 5 bonus 1 rate 3.87 %\n"},
    {3,
     "draw 1: 29 42 24 3 1 26 bonus 40 rate 3.48 %\n"
     "draw 2: 44 21 13 27 19 37 bonus 7 rate 4.29 %\n"},
    {7,
     "draw 1: 3 25 42 39 12 33 bonus 38 rate 2.72 %\n"
     "draw 2: 12 24 42 40 11 43 bonus 6 rate 3.86 %\n"},
    {42,
     "draw 1: 22 23 37 9 25 21 bonus 11 rate 0.51 %\n"
     "draw 2: 28 41 23 36 8 17 bonus 25 rate 2.89 %\n"},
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
