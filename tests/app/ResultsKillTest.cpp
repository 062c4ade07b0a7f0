// The game killed while it keeps a large feed: the kept rounds in the data dir are
// either those from before the feed or all of the feed's, never a mix, and the next
// start reads them without a warning. The kills land from the moment the server has
// sent the feed until after the game has kept it (parsing, checking, writing, renaming).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

#include "platform/Resources.h"
#include "state/DrawHistory.h"
#include "support/FeedServer.h"
#include "support/Files.h"
#include "support/GameHarness.h"

extern char** environ;

namespace brim {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 8;
#else
constexpr int kKills = 24;
#endif

// Rounds 1252 … 1251 + count, a week apart from 2026-11-28, each a valid draw.
std::vector<PastDraw> Rounds(int count) {
  std::vector<PastDraw> draws;
  DrawHistory dated;
  dated.SetShipped({{1251, "2026-11-21", {14, 18, 19, 29, 40, 45, 1}}});
  for (int i = 0; i < count; ++i) {
    const int32_t r = 1252 + i;
    const int32_t a = 1 + i % 39;
    draws.push_back({r, dated.DateOf(r), {a, a + 1, a + 2, a + 3, a + 4, a + 5, a + 6}});
  }
  return draws;
}

pid_t Start(const std::vector<std::string>& args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<std::string> all = {BRIM_BINARY_DIR "/brimvale"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

TEST(ResultsKillTest, AKillWhileAFeedIsKeptLeavesTheRoundsFromBeforeOrAfter) {
  const std::vector<PastDraw> all = Rounds(20000);
  const std::vector<PastDraw> first(all.begin(), all.begin() + 2);
  const std::string before = FormatResults(first);
  const std::string after = FormatResults(all);
  std::string feed = FormatResults(all);  // the feed carries the kept rounds and the new ones
  test::FeedServer server;
  server.Set(test::FeedServer::Mode::Serve, feed);
  Resources resources({BRIM_SOURCE_ASSETS_DIR});
  int sawBefore = 0, sawAfter = 0;
  for (int k = 0; k < kKills; ++k) {
    SCOPED_TRACE(k);
    test::TempDir dir;
    dir.Write("results.csv", before);
    const int sentBefore = k;
    const pid_t pid = Start({"--headless", "--draws", "0", "--frames", "100000000", "--data-dir",
                             dir.path(), "--results-url", server.url()});
    ASSERT_GT(pid, 0);
    // The moment of the kill is wall time by nature: from the feed's last byte on, a
    // little later each run.
    ASSERT_TRUE(server.WaitSent(sentBefore + 1, 60.0));
    std::this_thread::sleep_for(std::chrono::microseconds(5000 * k));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    const std::string kept = test::ReadWholeFile(fs::path(dir.path()) / kKeptResultsFile);
    ASSERT_TRUE(kept == before || kept == after) << kept.size() << " bytes kept";
    (kept == before ? sawBefore : sawAfter)++;
    // The next start reads what is there whole.
    DrawHistory h;
    LogCapture log;
    ASSERT_TRUE(LoadDrawHistory(resources, dir.path(), h));
    EXPECT_EQ(h.newestRound(), kept == before ? 1253 : 1251 + 20000);
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "results"));
    for (const auto& entry : fs::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos)
          << "left by the killed run";
  }
  RecordProperty("kept_before", sawBefore);
  RecordProperty("kept_after", sawAfter);
  std::cout << "kills: " << sawBefore << " left the rounds from before, " << sawAfter
            << " the feed's\n";
}

}  // namespace
}  // namespace brim
