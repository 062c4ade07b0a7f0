// A damaged preference store is kept beside a fresh one and the player is told once; a
// store that cannot be had at all (no space) ends the run with what to do.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <regex>
#include <sstream>

#include "platform/store/SqliteStore.h"
#include "support/Files.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace brim {
namespace {

namespace fs = std::filesystem;

// A store of a player with 900 points and a few saved sets, closed (journal folded in).
void WriteGoodStore(const std::string& path) {
  auto store = SqliteStore::Open(path);
  ASSERT_TRUE(store);
  store->SetInt("Point", 900);
  for (int k = 1; k <= 10; ++k)
    store->SetString("Numbers_" + std::to_string(k), std::string(300, 'x'));
}

std::vector<fs::path> KeptCopies(const std::string& dir) {
  std::vector<fs::path> kept;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("prefs.sqlite3.damaged-", 0) == 0)
      kept.push_back(e.path());
  return kept;
}

TEST(StoreRecoveryTest, ADamagedStoreIsKeptBesideAFreshOneAndThePlayerIsToldOnce) {
  const struct {
    const char* what;
    void (*damage)(const std::string& path);
  } cases[] = {
      {"random bytes",
       [](const std::string& path) {
         std::mt19937 random(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(random());
         std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
       }},
      {"cut short",
       [](const std::string& path) {
         WriteGoodStore(path);
         fs::resize_file(path, fs::file_size(path) / 2 + 100);
       }},
      {"a page overwritten",
       [](const std::string& path) {
         WriteGoodStore(path);
         std::fstream f(path, std::ios::binary | std::ios::in | std::ios::out);
         f.seekp(4096 + 16);  // inside the second page: the table's first page
         f << std::string(600, '\x5a');
       }},
      {"a folder in its place",
       [](const std::string& path) { fs::create_directories(path + "/inside"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir data;
    const std::string store = data.path() + "/prefs.sqlite3";
    c.damage(store);
    const bool wasFile = fs::is_regular_file(store);
    const std::string before = wasFile ? test::ReadWholeFile(store) : "";
    const test::RunResult first =
        test::RunWith({"--headless", "--draws", "0", "--frames", "60", "--data-dir", data.path(),
                       "--now", "2026-03-04T05:06:07", "--lang", "en"});
    EXPECT_EQ(first.status, 0) << first.err;
    const auto kept = KeptCopies(data.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].filename(), "prefs.sqlite3.damaged-20260304-050607");
    if (wasFile) {
      EXPECT_EQ(test::ReadWholeFile(kept[0]), before);
    }
    EXPECT_NE(first.err.find("is kept as " + kept[0].string()), std::string::npos) << first.err;
    EXPECT_NE(first.out.find("toast: Your saved data was damaged, so the game starts afresh."),
              std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("balance: My Lucky Coin : 0\n"), std::string::npos);
    {
      auto fresh = SqliteStore::Open(store);
      ASSERT_TRUE(fresh);
      EXPECT_EQ(fresh->GetInt("Point", -1), 0);
    }
    // The fresh store is sound: the next run opens it as it is and says nothing.
    const test::RunResult second = test::RunWith({"--headless", "--draws", "0", "--frames", "30",
                                                  "--data-dir", data.path(), "--lang", "en"});
    EXPECT_EQ(second.status, 0);
    EXPECT_EQ(second.out.find("saved data was damaged"), std::string::npos);
    EXPECT_EQ(KeptCopies(data.path()).size(), 1u);
  }
}

TEST(StoreRecoveryTest, TheKoreanPlayerIsToldInKorean) {
  test::TempDir data;
  std::ofstream(data.path() + "/prefs.sqlite3", std::ios::binary) << std::string(5000, '\x01');
  const test::RunResult r = test::RunWith(
      {"--headless", "--draws", "0", "--frames", "60", "--data-dir", data.path(), "--lang", "ko"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("toast: 저장 데이터가 손상되어 새로 시작합니다."), std::string::npos)
      << r.out;
  EXPECT_NE(r.err.find("저장 데이터가 손상되어"), std::string::npos);
}

// No space for a store (here: the process may write no file larger than nothing) is no
// damage: nothing is moved aside, and the run ends saying what to do.
TEST(StoreRecoveryTest, NoRoomForTheStoreEndsTheRunWithWhatToDo) {
  test::TempDir data;
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit none = old;
  none.rlim_cur = 0;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &none), 0);
  const test::RunResult r =
      test::RunWith({"--headless", "--draws", "0", "--frames", "10", "--data-dir", data.path()});
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot open the preference store in " + data.path()), std::string::npos)
      << r.err;
  EXPECT_NE(
      r.err.find("writable and free some disk space, or choose another folder with --data-dir"),
      std::string::npos);
  EXPECT_TRUE(KeptCopies(data.path()).empty());
}

}  // namespace
}  // namespace brim
