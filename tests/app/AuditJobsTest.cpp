#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

#include "app/AuditJobs.h"
#include "app/FairnessReport.h"
#include "app/Run.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

Options Parse(std::vector<std::string> args) {
  std::vector<const char*> argv{"brimvale"};
  for (const auto& a : args) argv.push_back(a.c_str());
  Options options;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error))
      << error;
  return options;
}

std::vector<std::string> DrawLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("draw ", 0) == 0) lines.push_back(line);
  return lines;
}

TEST(AuditJobsTest, OnlyAHeadlessAuditOfSeveralDrawsIsSplit) {
  const struct {
    std::vector<std::string> args;
    int jobs;
  } cases[] = {
      {{"--headless", "--draws", "100", "--jobs", "8"}, 8},
      {{"--headless", "--draws", "3", "--jobs", "8"}, 3},  // never more jobs than draws
      {{"--headless", "--draws", "100", "--jobs", "1"}, 1},
      {{"--headless", "--draws", "1", "--jobs", "8"}, 1},
      {{"--headless", "--jobs", "8"}, 1},      // one draw
      {{"--draws", "100", "--jobs", "8"}, 1},  // perhaps a window
      {{"--headless", "--draws", "100", "--jobs", "8", "--frames", "600"}, 1},
      {{"--headless", "--draws", "100", "--jobs", "8", "--script", "s.txt"}, 1},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    EXPECT_EQ(AuditJobCount(Parse(c.args)), c.jobs) << joined;
  }
  // Unasked: the cores for an audit with a report, one process for a player's run, whose
  // saved sets must land in its own data folder.
  EXPECT_EQ(AuditJobCount(Parse({"--headless", "--draws", "1000", "--report", "r.json"})),
            std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 1000));
  EXPECT_EQ(AuditJobCount(Parse({"--headless", "--draws", "1000"})), 1);
}

TEST(AuditJobsTest, JobsMustBeACountOfProcesses) {
  for (const char* bad : {"0", "-2", "1025", "3x", ""}) {
    const char* argv[] = {"brimvale", "--jobs", bad};
    Options o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(3, argv, o, error)) << bad;
    EXPECT_NE(error.find("--jobs"), std::string::npos) << error;
  }
  EXPECT_EQ(*Parse({"--jobs", "8"}).jobs, 8);
  EXPECT_EQ(*Parse({"--jobs", "3", "--jobs", "1"}).jobs, 1);  // the last one holds, as jobs rely on
}

TEST(AuditJobsTest, SeedsAndSharesOfTheDraws) {
  EXPECT_EQ(DerivedSeed(50001, 0), 50001);
  EXPECT_EQ(DerivedSeed(-7, 0), -7);
  std::set<int32_t> seeds;
  for (int32_t base : {50001, 50002, -1}) {
    for (int k = 1; k < 64; ++k) {
      EXPECT_EQ(DerivedSeed(base, k), DerivedSeed(base, k));
      EXPECT_GE(DerivedSeed(base, k), 0);
      seeds.insert(DerivedSeed(base, k));
    }
  }
  EXPECT_EQ(seeds.size(), 3u * 63u);  // neighbouring seeds share no job seed

  EXPECT_EQ(SplitDraws(10, 4), (std::vector<int>{3, 3, 2, 2}));
  EXPECT_EQ(SplitDraws(100000, 8), std::vector<int>(8, 12500));
  EXPECT_EQ(SplitDraws(2, 2), (std::vector<int>{1, 1}));
}

TEST(AuditJobsTest, OnlyDrawLinesAreRenumbered) {
  const std::pair<const char*, const char*> cases[] = {
      {"draw 1: 1 2 3 4 5 6 bonus 7 rate 1.00 %", "draw 101: 1 2 3 4 5 6 bonus 7 rate 1.00 %"},
      {"draw 12:", "draw 112:"},
      {"toast: reTry", "toast: reTry"},
      {"draw x: 1", "draw x: 1"},
      {"draw 5", "draw 5"},
      {"draw : 1", "draw : 1"},
      {"drawn 5: 1", "drawn 5: 1"},
  };
  for (const auto& [line, renumbered] : cases)
    EXPECT_EQ(RenumberDrawLine(line, 100), renumbered) << line;
}

// Two processes of the real binary: their draws are exactly those of the two seeds
// played alone, one after the other, numbered through, and the merged report holds
// them all as two runs.
TEST(AuditJobsTest, TwoJobsPlayTheDrawsOfTheirSeedsAndMergeThem) {
  test::TempDir dir;
  const std::string report = dir.path() + "/audit.json";
  const std::vector<std::string> args{"--headless", "--draws",  "3",   "--seed",
                                      "5",          "--report", report};
  std::ostringstream out, err;
  ASSERT_EQ(RunAuditJobs(Parse(args), 2, BRIM_BINARY_DIR "/brimvale", args, out, err), 0)
      << err.str();

  std::vector<std::string> expected;
  const std::pair<int32_t, int> jobs[] = {{5, 2}, {DerivedSeed(5, 1), 1}};
  int offset = 0;
  for (const auto& [seed, draws] : jobs) {
    test::TempDir data;
    std::ostringstream alone, ignored;
    const Options o = Parse({"--headless", "--draws", std::to_string(draws), "--seed",
                             std::to_string(seed), "--data-dir", data.path()});
    ASSERT_EQ(RunGame(o, BRIM_BINARY_DIR "/brimvale", alone, ignored), 0);
    for (const auto& line : DrawLines(alone.str()))
      expected.push_back(RenumberDrawLine(line, offset));
    offset += draws;
  }
  EXPECT_EQ(DrawLines(out.str()), expected);
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(expected[2].rfind("draw 3: ", 0), 0u);

  std::ifstream in(report);
  std::stringstream json;
  json << in.rdbuf();
  double wall = 0, game = 0;
  std::string error;
  const auto merged = FairnessReport::FromJson(json.str(), wall, game, error);
  ASSERT_TRUE(merged) << error;
  EXPECT_EQ(merged->draws(), 3);
  EXPECT_GT(game, 3 * 20.0);
  EXPECT_NE(json.str().find("\"runs\": [2, 1]"), std::string::npos);
  EXPECT_NE(json.str().find("{\"seed\": 5, \"draws\": 2"), std::string::npos);
  // Both runs together hold two consecutive pairs: 1-2 of the first run, none across.
  int pairs = 0;
  for (int c : merged->overlapCounts()) pairs += c;
  EXPECT_EQ(pairs, 1);
}

TEST(AuditJobsTest, AJobThatFailsFailsTheAudit) {
  test::TempDir dir;
  const std::string report = dir.path() + "/audit.json";
  // Every job is given an option the game does not know, so each exits at once.
  const std::vector<std::string> args{"--headless", "--draws", "2", "--report", report, "--bogus"};
  Options options = Parse({"--headless", "--draws", "2", "--report", report});
  std::ostringstream out, err;
  EXPECT_EQ(RunAuditJobs(options, 2, BRIM_BINARY_DIR "/brimvale", args, out, err), 1);
  EXPECT_NE(err.str().find("audit job 0 (--seed"), std::string::npos) << err.str();
  EXPECT_FALSE(std::ifstream(report).good());
}

}  // namespace
}  // namespace brim
