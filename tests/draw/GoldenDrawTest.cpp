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
     "draw 1: 7 17 10 44 15 9 bonus 29 rate 2.20 %\n"
     "draw 2: 17 33 1 6 11 43 bonus 7 rate 1.84 %\n"},
    {2,
     "draw 1: 35 18 7 5 41 36 bonus 44 rate 3.39 %\n"
     "draw 2: 45 20 9 38 12 11 bonus 10 rate 3.70 %\n"},
    {3,
     "draw 1: 32 15 4 3 44 1 bonus 25 rate 1.39 %\n"
     "draw 2: 37 10 44 21 27 24 bonus 7 rate 2.91 %\n"},
    {7,
     "draw 1: 27 35 26 22 41 20 bonus 25 rate 3.30 %\n"
     "draw 2: 30 40 7 2 9 15 bonus 33 rate 2.05 %\n"},
    {42,
     "draw 1: 13 37 16 43 10 31 bonus 26 rate 2.03 %\n"
     "draw 2: 1 39 2 22 25 40 bonus 23 rate 3.17 %\n"},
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
