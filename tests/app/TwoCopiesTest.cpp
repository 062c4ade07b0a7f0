// Copies of the game started together on one data folder: every change of the balance
// and the hearts is made inside one write transaction, relative to what is stored, so
// no copy loses or doubles another's change, and a daily reward is paid and shown once.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

extern char** environ;

namespace brim {
namespace {

// Starts every command line at once (the game's own binary), waits for all and gives
// what each printed.
std::vector<std::string> RunTogether(const std::vector<std::vector<std::string>>& runs,
                                     const test::TempDir& dir) {
  std::vector<pid_t> pids;
  std::vector<std::string> outFiles;
  for (size_t k = 0; k < runs.size(); ++k) {
    outFiles.push_back(dir.path() + "/out-" + std::to_string(k) + ".txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outFiles.back().c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<std::string> all = {BRIM_BINARY_DIR "/brimvale"};
    all.insert(all.end(), runs[k].begin(), runs[k].end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    EXPECT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    pids.push_back(pid);
  }
  std::vector<std::string> outs;
  for (size_t k = 0; k < pids.size(); ++k) {
    int status = 0;
    if (pids[k] > 0) waitpid(pids[k], &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "copy " << k;
    std::ifstream in(outFiles[k]);
    std::stringstream text;
    text << in.rdbuf();
    outs.push_back(text.str());
  }
  return outs;
}

int Count(const std::string& text, const std::string& what) {
  int n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// Day 2 of a player: the start-up of each copy checks the day; one pays 150 and says so,
// the others find the day already paid.
TEST(TwoCopiesTest, CopiesStartedTogetherPayTheDailyRewardOnce) {
  for (const int startPoints : {0, 500}) {
    for (int trial = 0; trial < 4; ++trial) {
      SCOPED_TRACE("from " + std::to_string(startPoints) + " points, trial " +
                   std::to_string(trial));
      test::TempDir data;
      // Day 1: the player played and quit.
      ASSERT_EQ(test::RunWith({"--headless", "--draws", "0", "--frames", "2", "--data-dir",
                               data.path(), "--now", "2024-10-01T09:00:00"})
                    .status,
                0);
      SqliteStore::Open(data.path() + "/prefs.sqlite3")->SetInt("Point", startPoints);
      const std::vector<std::string> copy{"--headless", "--draws", "0",
                                          "--frames",   "30",      "--data-dir",
                                          data.path(),  "--now",   "2024-10-02T10:00:00"};
      const std::vector<std::string> outs = RunTogether({copy, copy, copy}, data);
      int told = 0;
      for (const std::string& out : outs) told += Count(out, "toast: Daily Reward +150\n");
      EXPECT_EQ(told, 1);
      auto store = SqliteStore::Open(data.path() + "/prefs.sqlite3");
      ASSERT_TRUE(store);
      EXPECT_EQ(store->GetInt("Point", -1), startPoints + 150);
      EXPECT_EQ(store->GetInt("dailyMiniGameHP", -1), 5);
    }
  }
}

// Three copies each add points on every frame of ten seconds (the developer key held),
// long enough for their runs to overlap: the balance ends with every copy's points.
TEST(TwoCopiesTest, ChangesOfCopiesRunningTogetherAreAllKept) {
  test::TempDir data;
  std::string script;
  for (int frame = 2; frame <= 601; ++frame) script += std::to_string(frame) + " key A\n";
  const std::string scriptFile = data.Write("hold-a.txt", script);
  const std::vector<std::string> copy{"--headless", "--dev",     "--frames", "610",
                                      "--data-dir", data.path(), "--script", scriptFile};
  RunTogether({copy, copy, copy}, data);
  auto store = SqliteStore::Open(data.path() + "/prefs.sqlite3");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Point", -1), 3 * 600 * 100);
}

}  // namespace
}  // namespace brim
