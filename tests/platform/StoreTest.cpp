#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/store/SqliteStore.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

TEST(SqliteStoreTest, MissingOrOtherTypeReadsAsTheDefault) {
  test::TempDir dir;
  auto store = SqliteStore::Open(dir.path() + "/p.sqlite3");
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Point", 7), 7);
  EXPECT_EQ(store->GetString("Time", "none"), "none");
  store->SetInt("Point", -3);
  store->SetString("Time", "-8584975396854775808");
  EXPECT_EQ(store->GetInt("Point"), -3);
  EXPECT_EQ(store->GetString("Point", "dflt"), "dflt");
  EXPECT_EQ(store->GetInt("Time", 9), 9);
  store->SetString("Point", "text now");  // a key changes type when set as the other type
  EXPECT_EQ(store->GetInt("Point", 1), 1);
  EXPECT_EQ(store->GetString("Point"), "text now");
  store->SetString("empty", "");
  EXPECT_TRUE(store->HasKey("empty"));
  EXPECT_EQ(store->GetString("empty", "x"), "");
  store->DeleteKey("empty");
  EXPECT_FALSE(store->HasKey("empty"));
  store->DeleteAll();
  EXPECT_FALSE(store->HasKey("Point"));
  EXPECT_FALSE(store->HasKey("Time"));
}

TEST(SqliteStoreTest, ValuesSurviveReopeningAndAKilledProcess) {
  test::TempDir dir;
  const std::string path = dir.path() + "/p.sqlite3";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto store = SqliteStore::Open(path);
    for (int i = 1; i <= 100; ++i) store->SetInt("Point", i);
    store->SetString("Numbers_1", "1 2 3 4 5 6");
    raise(SIGKILL);  // no destructor, no checkpoint
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto store = SqliteStore::Open(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Point"), 100);
  EXPECT_EQ(store->GetString("Numbers_1"), "1 2 3 4 5 6");
}

TEST(SqliteStoreTest, AnUnopenablePathFailsWithALogLine) {
  LogCapture log;
  EXPECT_EQ(SqliteStore::Open("/nonexistent-dir/x/y.sqlite3"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "preference store"));
}

}  // namespace
}  // namespace brim
