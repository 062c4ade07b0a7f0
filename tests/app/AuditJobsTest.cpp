/*
 * Tests an audit of many draws shared among several processes, from the command line to the merged
 * report. The first tests check the pure rules: how many jobs an audit gets, which seed and how
 * many draws each job plays, and how its draw lines are renumbered. Others run the real binary and
 * compare its jobs with the same seeds played alone, or with shards run one by one and merged
 * afterwards. Failing jobs and incomplete sets of shards are covered as well. Each test that
 * writes files works in its own temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "app/AuditJobs.h"
#include "app/Autoplay.h"
#include "app/FairnessReport.h"
#include "app/Run.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// The leading "brimvale" stands for the program's name, as in a real argv. The pointers refer to
// the strings of args, which is held by value and outlives the call. A refused command line marks
// the test as failed but does not end it, so use this only for arguments that must parse.
Options Parse(std::vector<std::string> args) {
  std::vector<const char*> argv{"brimvale"};
  for (const auto& a : args) argv.push_back(a.c_str());
  Options options;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error))
      << error;
  return options;
}

// A file that cannot be opened reads as an empty text.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A report's JSON without what depends on the machine's speed (the wall times).
nlohmann::json WithoutTimings(const std::string& path) {
  // Wall times stand at the top level and again in every job, so both places are cleared. What is
  // left can be compared exactly.
  nlohmann::json doc = nlohmann::json::parse(ReadText(path));
  doc.erase("wall_s");
  doc.erase("game_s_per_wall_s");
  for (auto& job : doc["jobs"]) job.erase("wall_s");
  return doc;
}

// The space in the prefix matters: "drawn 5: 1" is no draw line. All other output, such as toasts,
// is left out.
std::vector<std::string> DrawLines(const std::string& out) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("draw ", 0) == 0) lines.push_back(line);
  return lines;
}

// Also checks the default when --jobs is absent. hardware_concurrency() may return 0 when the
// count is unknown, so the expected value is clamped to at least 1, and to at most the 1000 draws.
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
  // The joined arguments only label a failure, as the table's rows have no names.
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
  // Zero, a negative count, a count too large, trailing letters and an empty text are all refused,
  // and the error must name the option.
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
  // Job 0 plays the audit's own seed unchanged, even a negative one.
  EXPECT_EQ(DerivedSeed(50001, 0), 50001);
  EXPECT_EQ(DerivedSeed(-7, 0), -7);
  std::set<int32_t> seeds;
  for (int32_t base : {50001, 50002, -1}) {
    // Starts at 1 because job 0 keeps the base. Derived seeds must be repeatable and not negative,
    // so they can differ in sign from their base, as with -1 here.
    for (int k = 1; k < 64; ++k) {
      EXPECT_EQ(DerivedSeed(base, k), DerivedSeed(base, k));
      EXPECT_GE(DerivedSeed(base, k), 0);
      seeds.insert(DerivedSeed(base, k));
    }
  }
  EXPECT_EQ(seeds.size(), 3u * 63u);  // neighbouring seeds share no job seed

  // The remainder goes to the first jobs, one draw each: 10 over 4 is 2 each with 2 left, hence 3,
  // 3, 2, 2.
  EXPECT_EQ(SplitDraws(10, 4), (std::vector<int>{3, 3, 2, 2}));
  EXPECT_EQ(SplitDraws(100000, 8), std::vector<int>(8, 12500));
  EXPECT_EQ(SplitDraws(2, 2), (std::vector<int>{1, 1}));
}

TEST(AuditJobsTest, OnlyDrawLinesAreRenumbered) {
  // A line counts only with "draw ", digits and a colon. The offset of 100 is added to the number
  // and the rest is kept; a line that misses any of the three comes back unchanged.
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
  // The same arguments are used twice: parsed for the audit itself, and as raw text for the
  // processes it starts.
  const std::vector<std::string> args{"--headless", "--draws",  "3",   "--seed",
                                      "5",          "--report", report};
  std::ostringstream out, err;
  ASSERT_EQ(RunAuditJobs(Parse(args), 2, BRIM_BINARY_DIR "/brimvale", args, out, err), 0)
      << err.str();

  std::vector<std::string> expected;
  // What the split must yield: 3 draws over 2 jobs are 2 and 1, the first with seed 5 itself and
  // the second with the seed derived for job 1.
  const std::pair<int32_t, int> jobs[] = {{5, 2}, {DerivedSeed(5, 1), 1}};
  int offset = 0;
  for (const auto& [seed, draws] : jobs) {
    // A fresh data folder for each run, so nothing saved by the first can affect the second.
    test::TempDir data;
    std::ostringstream alone, ignored;
    const Options o = Parse({"--headless", "--draws", std::to_string(draws), "--seed",
                             std::to_string(seed), "--data-dir", data.path()});
    ASSERT_EQ(RunGame(o, BRIM_BINARY_DIR "/brimvale", alone, ignored), 0);
    for (const auto& line : DrawLines(alone.str()))
      expected.push_back(RenumberDrawLine(line, offset));
    // The second run starts after the two draws of the first, so its "draw 1: " is expected as
    // "draw 3: ".
    offset += draws;
  }
  EXPECT_EQ(DrawLines(out.str()), expected);
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(expected[2].rfind("draw 3: ", 0), 0u);

  ReportRun run;
  std::string error;
  const auto merged = FairnessReport::FromJson(ReadText(report), run, error);
  ASSERT_TRUE(merged) << error;
  EXPECT_EQ(merged->draws(), 3);
  // Game time is summed over both jobs: three draws must have taken more than 60 s together.
  EXPECT_GT(run.gameSeconds, 3 * 20.0);
  EXPECT_EQ(nlohmann::json::parse(ReadText(report))["runs"], nlohmann::json::array({2, 1}));
  ASSERT_TRUE(run.jobs && run.jobs->size() == 2);
  EXPECT_EQ((*run.jobs)[0].seed, 5);
  EXPECT_EQ((*run.jobs)[0].draws, 2);
  EXPECT_EQ((*run.jobs)[1].seed, DerivedSeed(5, 1));
  // The merged report stands for the whole audit, so it must not be marked as a shard.
  EXPECT_FALSE(run.shard);
  // Both runs together hold two consecutive pairs: 1-2 of the first run, none across.
  int pairs = 0;
  // A run of n draws has n - 1 consecutive pairs, so runs of 2 and 1 give 1 + 0. Joined into a
  // single run, the three draws would give 2.
  for (int c : merged->overlapCounts()) pairs += c;
  EXPECT_EQ(pairs, 1);
}

TEST(AuditJobsTest, AJobThatFailsFailsTheAudit) {
  test::TempDir dir;
  const std::string report = dir.path() + "/audit.json";
  // Every job is given an option the game does not know, so each exits at once.
  const std::vector<std::string> args{"--headless", "--draws", "2", "--report", report, "--bogus"};
  // Parsed without --bogus, which Parse() would report as a failure. Only the raw arguments for
  // the processes carry it.
  Options options = Parse({"--headless", "--draws", "2", "--report", report});
  std::ostringstream out, err;
  EXPECT_EQ(RunAuditJobs(options, 2, BRIM_BINARY_DIR "/brimvale", args, out, err), 1);
  EXPECT_NE(err.str().find("audit job 0 (--seed"), std::string::npos) << err.str();
  // With no job's result to merge, no report may be left behind.
  EXPECT_FALSE(std::ifstream(report).good());
}

// A machine whose wind does not blow gives no result: each job stops after its stalls,
// and the audit still writes the report of what was played (the stalls as faults) and
// fails.
TEST(AuditJobsTest, ABrokenMachineStillLeavesTheReportOfTheJobs) {
  test::TempDir dir;
  dir.Write("assets/config/main2.toml", test::ShippedConfigWith({{"windSpeed", "0"}}));
  const std::string report = dir.path() + "/audit.json";
  const std::vector<std::string> args{
      "--headless",           "--draws",  "2",   "--seed", "5", "--assets",
      dir.path() + "/assets", "--report", report};
  std::ostringstream out, err;
  // The status is 1 although a report is written, so the exit code alone does not tell whether
  // there is a report to read.
  EXPECT_EQ(RunAuditJobs(Parse(args), 2, BRIM_BINARY_DIR "/brimvale", args, out, err), 1);
  EXPECT_NE(err.str().find("audit job 1 (--seed"), std::string::npos) << err.str();
  std::ifstream in(report);
  std::stringstream json;
  json << in.rdbuf();
  ReportRun run;
  std::string why;
  const auto merged = FairnessReport::FromJson(json.str(), run, why);
  ASSERT_TRUE(merged) << why;
  EXPECT_EQ(merged->draws(), 0);
  // Each of the two jobs gives up after kMaxStallsInARow stalls, and every stall counts as one
  // fault.
  EXPECT_EQ(merged->faults(), 2 * Autoplay::kMaxStallsInARow);
}

// The shards of an audit, played one by one as a cluster's nodes would, merge (in any
// order) into exactly the report --jobs N writes: draws, counts, statistics, jobs.
TEST(AuditJobsTest, TheShardsOfAnAuditMergeIntoTheReportOfItsJobs) {
  test::TempDir dir;
  const std::string whole = dir.path() + "/jobs.json";
  const std::vector<std::string> args{"--headless", "--draws",  "5",  "--seed",
                                      "9",          "--report", whole};
  std::ostringstream out, err;
  ASSERT_EQ(RunAuditJobs(Parse(args), 3, BRIM_BINARY_DIR "/brimvale", args, out, err), 0)
      << err.str();

  std::vector<std::string> shards;
  // Counts down so that the files are handed to the merge in reverse order, which must not change
  // the result.
  for (int k = 2; k >= 0; --k) {
    test::TempDir data;
    shards.push_back(dir.path() + "/shard-" + std::to_string(k) + ".json");
    Options o =
        Parse({"--headless", "--draws", "5", "--seed", "9", "--shard", std::to_string(k) + "/3",
               "--data-dir", data.path(), "--report", shards.back()});
    std::string error;
    // Parsing only records the shard. This call turns the audit's seed and draws into the shard's
    // own, so it must come before RunGame().
    ASSERT_TRUE(ApplyShard(o, error)) << error;
    std::ostringstream alone, log;
    ASSERT_EQ(RunGame(o, BRIM_BINARY_DIR "/brimvale", alone, log), 0) << log.str();
    // The report keeps the audit's seed 9 and its 5 draws, not the shard's own share; the merge
    // needs them to tell that shards belong together.
    const auto shard = nlohmann::json::parse(ReadText(shards.back()))["shard"];
    EXPECT_EQ(shard, (nlohmann::json{{"index", k}, {"count", 3}, {"seed", 9}, {"draws", 5}}));
  }
  const std::string merged = dir.path() + "/merged.json";
  std::ostringstream mergeErr;
  ASSERT_EQ(MergeShardReports(shards, merged, mergeErr), 0) << mergeErr.str();
  const nlohmann::json a = WithoutTimings(merged), b = WithoutTimings(whole);
  EXPECT_EQ(a, b) << a.dump().substr(0, 400) << "\n" << b.dump().substr(0, 400);
  EXPECT_EQ(a["draws"], 5);
  // 5 draws over 3 jobs are 2, 2 and 1, listed by shard index although shard 2 was given first.
  EXPECT_EQ(a["runs"], nlohmann::json::array({2, 2, 1}));
}

// A shard's share and seed are those of the same job of --jobs N; a run that N jobs
// could not share is refused before anything runs.
TEST(AuditJobsTest, AShardPlaysItsJobsSeedAndShare) {
  Options o = Parse({"--headless", "--draws", "10", "--seed", "7", "--shard", "1/3"});
  std::string error;
  ASSERT_TRUE(ApplyShard(o, error)) << error;
  EXPECT_EQ(*o.seed, DerivedSeed(7, 1));
  // 10 draws over 3 are 4, 3 and 3, so shard 1 plays 3.
  EXPECT_EQ(*o.draws, SplitDraws(10, 3)[1]);
  // A shard is one job already and is not split again.
  EXPECT_EQ(AuditJobCount(o), 1);
  // The audit's own values are kept beside the shard's, since seed and draws have been replaced.
  EXPECT_EQ(o.shard->auditSeed, 7);
  EXPECT_EQ(o.shard->auditDraws, 10);

  const std::vector<std::vector<std::string>> refused = {
      {"--headless", "--draws", "10", "--shard", "0/2"},                // no seed
      {"--draws", "10", "--seed", "7", "--shard", "0/2"},               // not headless
      {"--headless", "--draws", "2", "--seed", "7", "--shard", "0/3"},  // fewer draws than shards
      {"--headless", "--draws", "10", "--seed", "7", "--shard", "0/2", "--jobs", "2"},
      {"--headless", "--draws", "10", "--seed", "7", "--shard", "0/2", "--frames", "100"},
  };
  // Each of these lines parses, as every option is valid by itself. It is the combination that
  // ApplyShard() refuses.
  for (const auto& args : refused) {
    Options r = Parse(args);
    std::string why;
    EXPECT_FALSE(ApplyShard(r, why)) << args.size();
    EXPECT_NE(why.find("--shard"), std::string::npos) << why;
  }
  // The index counts from 0 and must be below the count, so "3/3" is out of range. These are
  // refused while parsing, unlike the combinations above.
  for (const char* bad : {"3/3", "-1/2", "1", "a/b", "1/0", "0/2x", "/2", ""}) {
    const char* argv[] = {"brimvale", "--shard", bad};
    Options p;
    std::string why;
    EXPECT_FALSE(ParseCommandLine(3, argv, p, why)) << bad;
    EXPECT_NE(why.find("--shard"), std::string::npos) << why;
  }
  const Options m = Parse({"--merge-reports", "a.json", "b.json", "--report", "out.json"});
  EXPECT_EQ(m.mergeReports, (std::vector<std::string>{"a.json", "b.json"}));
  EXPECT_EQ(m.report, "out.json");
  // An option follows --merge-reports directly, so the list of files is empty, which is an error.
  const char* none[] = {"brimvale", "--merge-reports", "--report", "out.json"};
  Options p;
  std::string why;
  EXPECT_FALSE(ParseCommandLine(4, none, p, why));
}

// Reports that are not the complete set of one audit's shards are not merged, and the
// reason names the file or the shards missing.
TEST(AuditJobsTest, OnlyAllTheShardsOfOneAuditAreMerged) {
  test::TempDir dir;
  // Writes a report without playing a game. The shard's four values are its index, the number of
  // shards, the audit's seed and the audit's draws. The first main number runs from 1 to 7, below
  // the fixed ones, so the numbers of a draw stay distinct and in order.
  auto write = [&](const std::string& name, std::optional<AuditShard> shard, int draws) {
    FairnessReport r;
    for (int i = 0; i < draws; ++i) {
      DrawRecord d;
      d.mainNumbers = {1 + i % 7, 10, 20, 30, 40, 44};
      d.bonus = 45;
      d.gameSeconds = 40;
      r.Add(d);
    }
    ReportRun run;
    run.shard = shard;
    const std::string path = dir.path() + "/" + name;
    std::ofstream(path) << r.ToJson(run);
    return path;
  };
  // 8 draws over 3 shards are 3, 3 and 2, so these three files form a complete audit. Each file
  // after them breaks one condition: another seed, a draw too few, no shard entry, or JSON that is
  // cut off.
  const std::string s0 = write("s0.json", AuditShard{0, 3, 4, 8}, 3);
  const std::string s1 = write("s1.json", AuditShard{1, 3, 4, 8}, 3);
  const std::string s2 = write("s2.json", AuditShard{2, 3, 4, 8}, 2);
  const std::string other = write("other.json", AuditShard{2, 3, 5, 8}, 2);
  const std::string short2 = write("short.json", AuditShard{2, 3, 4, 8}, 1);
  const std::string plain = write("plain.json", std::nullopt, 2);
  const std::string broken = dir.path() + "/broken.json";
  std::ofstream(broken) << "{\"draws\": ";
  const std::string out = dir.path() + "/out.json";
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{s0, s1}, "missing: 2"},
      {{s0, s1, s1}, "both shard 1"},
      {{s0, s1, other}, "seed 5"},
      {{s0, s1, short2}, "holds 1 draws, not its share of 2"},
      {{s0, s1, plain}, "not the report of a --shard run"},
      {{s0, broken, s2}, "broken.json is not a report"},
      {{s0, s1, dir.path() + "/none.json"}, "none.json is not a report"},
  };
  // All cases share one output path, so a file left by any of them would show in the check at the
  // end of the loop. The merge that succeeds therefore has to come after it.
  for (const auto& [files, why] : cases) {
    std::ostringstream err;
    EXPECT_EQ(MergeShardReports(files, out, err), 1) << why;
    EXPECT_NE(err.str().find(why), std::string::npos) << err.str();
    EXPECT_FALSE(std::ifstream(out).good()) << why;
  }
  std::ostringstream err;
  EXPECT_EQ(MergeShardReports({s2, s0, s1}, "", err), 1);  // no --report
  ASSERT_EQ(MergeShardReports({s2, s0, s1}, out, err), 0) << err.str();
  ReportRun run;
  std::string error;
  const auto merged = FairnessReport::FromJson(ReadText(out), run, error);
  ASSERT_TRUE(merged) << error;
  EXPECT_EQ(merged->draws(), 8);
  ASSERT_TRUE(run.jobs && run.jobs->size() == 3);
  // Shard 2 was passed first, yet its job stands third: the jobs are ordered by index.
  EXPECT_EQ((*run.jobs)[2].seed, DerivedSeed(4, 2));
  EXPECT_FALSE(run.shard);
}

}  // namespace
}  // namespace brim
