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
     "draw 1: 4 5 39 34 9 37 bonus 18 rate 1.33 %\n"
     "draw 2: 25 15 40 39 37 42 bonus 13 rate 1.59 %\n"},
    {2,
     "draw 1: 32 28 23 33 20 7 bonus 29 rate 1.17 %\n"
     "draw 2: 38 14 11 8 44 24 bonus 17 rate 1.73 %\n"},
    {3,
     "draw 1: 15 23 36 14 40 38 bonus 12 rate 2.70 %\n"
     "draw 2: 27 33 45 31 44 3 bonus 16 rate 4.24 %\n"},
    {7,
     "draw 1: 38 10 6 1 19 44 bonus 28 rate 3.75 %\n"
     "draw 2: 38 12 1 4 2 30 bonus 3 rate 2.63 %\n"},
    {42,
     "draw 1: 10 4 44 31 24 20 bonus 38 rate 1.61 %\n"
     "draw 2: 15 37 32 33 14 26 bonus 19 rate 2.63 %\n"},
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
