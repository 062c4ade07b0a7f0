// The game killed at random moments while it plays draws headless: whatever it printed
// before it died must be in the store, and the store must be whole. Each run starts a
// day after the one before (--now), so its start-up pays the daily reward; then it plays
// draws, saving each. The kill lands anywhere: in the start-up's reward, in a save, in
// the physics between them.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/OtherConnection.h"

extern char** environ;

namespace brim {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr int kKills = 10;  // the sanitizers make every run about ten times slower
#else
constexpr int kKills = 40;
#endif
// A run lives up to this many times the longest wall time a first draw took so far, so
// the kills spread over the start-up and the first few draws on any machine, also one
// that slows down while the test runs (other tests beside it).
constexpr double kLivesPerDraw = 3.0;

struct KilledRun {
  std::vector<std::string> lines;  // what it printed before it died
  bool killed = false;
  int livedMillis = 0;
  int firstDrawMillis = -1;  // when its first draw line came; -1: none did
};

// Starts the game, reads its output for `lifeMillis` of wall time (or until it printed
// `draws` draw lines, when that is given), then kills it.
KilledRun RunAndKill(const std::vector<std::string>& args, int lifeMillis, int draws = 0) {
  KilledRun run;
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return run;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
  std::vector<std::string> all = {BRIM_BINARY_DIR "/brimvale"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeFds[1]);
  if (spawned != 0) {
    close(pipeFds[0]);
    return run;
  }
  // Waiting for the child's output is the one wait here: the moment of the kill is wall
  // time by nature.
  std::string pending;
  const auto start = std::chrono::steady_clock::now();
  const auto end = start + std::chrono::milliseconds(lifeMillis);
  const auto drawsSeen = [&pending] {
    int n = 0;
    for (size_t at = pending.find("draw "); at != std::string::npos;
         at = pending.find("\ndraw ", at + 1))
      ++n;
    return n;
  };
  bool open = true;
  while (open && !(draws > 0 && drawsSeen() >= draws)) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        end - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd fd{pipeFds[0], POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) {
      open = false;
    } else {
      pending.append(buffer, static_cast<size_t>(n));
      if (run.firstDrawMillis < 0 && drawsSeen() > 0)
        run.firstDrawMillis =
            static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - start)
                                 .count());
    }
  }
  run.livedMillis = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                         std::chrono::steady_clock::now() - start)
                                         .count());
  run.killed = kill(pid, SIGKILL) == 0;
  int status = 0;
  waitpid(pid, &status, 0);
  run.killed = run.killed && WIFSIGNALED(status);
  close(pipeFds[0]);
  // Only whole lines were printed; a part line was still being written when it died.
  std::istringstream in(pending.substr(0, pending.rfind('\n') + 1));
  std::string line;
  while (std::getline(in, line)) run.lines.push_back(line);
  return run;
}

// "draw N: a b c d e f bonus g rate R" gives "a b c d e f".
std::string SavedSetOf(const std::string& line) {
  const size_t colon = line.find(": ");
  const size_t bonus = line.find(" bonus ");
  return line.substr(colon + 2, bonus - colon - 2);
}

TEST(KilledRunTest, KillsAtRandomMomentsLoseNothingPrintedAndNeverDamageTheStore) {
  test::TempDir data;
  const std::string storePath = data.path() + "/prefs.sqlite3";
  std::mt19937 random(20261223);
  std::vector<std::string> printedSets;  // every set any run printed, oldest first
  int lastBalance = 0;
  int killsDuringDraws = 0;
  int maxLifeMillis = 0;
  for (int k = 0; k <= kKills; ++k) {
    SCOPED_TRACE("run " + std::to_string(k + 1));
    // Run 0 measures how long a first draw takes here, and is killed right after it;
    // every later first draw widens the window when it took longer.
    const int life = k == 0 ? 120000 : std::uniform_int_distribution<int>(0, maxLifeMillis)(random);
    char now[32];
    std::snprintf(now, sizeof now, "2027-%02d-%02dT12:00:00", 1 + k / 28, 1 + k % 28);
    const KilledRun run =
        RunAndKill({"--headless", "--draws", "1000", "--seed", std::to_string(k + 1), "--data-dir",
                    data.path(), "--now", now},
                   life, k == 0 ? 1 : 0);
    ASSERT_TRUE(run.killed) << "the run ended before it was killed";
    if (run.firstDrawMillis > 0)
      maxLifeMillis =
          std::max(maxLifeMillis, static_cast<int>(run.firstDrawMillis * kLivesPerDraw));

    test::OtherConnection db(storePath);
    const std::string integrity = db.QueryText("PRAGMA integrity_check");
    if (integrity.empty()) continue;  // killed before the store was made
    ASSERT_EQ(integrity, "ok");
    auto store = SqliteStore::Open(storePath);
    ASSERT_TRUE(store);

    // The balance is never lower than the run last showed, nor than the store had.
    int shown = 0;
    for (const std::string& line : run.lines)
      if (line.rfind("balance: My Lucky Coin : ", 0) == 0) shown = std::stoi(line.substr(25));
    const int point = store->GetInt("Point", 0);
    EXPECT_GE(point, shown);
    EXPECT_GE(point, lastBalance);
    lastBalance = point;

    // The daily reward is all of it or none: a renewed "Time" comes with the hearts.
    if (store->HasKey("dailyMiniGameHP")) {
      EXPECT_EQ(store->GetInt("dailyMiniGameHP", -1), 5);
      EXPECT_TRUE(store->HasKey("Time"));
    }

    // The slots: 1 … Index filled, the rest never written; no set twice.
    const int index = store->GetInt("Index", 0);
    ASSERT_GE(index, 0);
    ASSERT_LE(index, 10);
    std::vector<std::string> slots;
    for (int s = 1; s <= 10; ++s) {
      const std::string value = store->GetString("Numbers_" + std::to_string(s), "");
      if (s <= index) {
        EXPECT_FALSE(value.empty()) << "slot " << s;
        slots.push_back(value);
      } else {
        EXPECT_EQ(value, "") << "slot " << s;
      }
    }
    std::vector<std::string> sorted = slots;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end())
        << "a set saved twice";

    // Every set printed is saved, in order, the oldest rotated out past ten; the newest
    // slot may hold one more set whose line the kill cut off, which later runs go on from.
    int drawsThisRun = 0;
    for (const std::string& line : run.lines)
      if (line.rfind("draw ", 0) == 0) {
        printedSets.push_back(SavedSetOf(line));
        ++drawsThisRun;
      }
    if (k > 0 && drawsThisRun > 0) ++killsDuringDraws;
    if (!slots.empty() && (printedSets.empty() || printedSets.back() != slots.back()))
      printedSets.push_back(slots.back());
    const size_t expected = std::min<size_t>(printedSets.size(), 10);
    EXPECT_EQ(slots,
              std::vector<std::string>(printedSets.end() - static_cast<std::ptrdiff_t>(expected),
                                       printedSets.end()));
  }
  std::printf(
      "killed %d runs at random moments within %d ms, %d of them after at least one draw; %zu sets "
      "saved in all\n",
      kKills, maxLifeMillis, killsDuringDraws, printedSets.size());
  EXPECT_GT(killsDuringDraws, kKills / 4)
      << "too few kills landed during the draws to prove anything";
}

}  // namespace
}  // namespace brim
