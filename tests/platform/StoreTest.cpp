/*
 * Exercises SqliteStore on real files in temporary folders: typed reads with defaults, survival of
 * a killed process, several processes opening at once, refused writes and damaged rows. Failed
 * writes are judged three ways: by the return value, by the log lines that LogCapture collects,
 * and by what can still be read, in one test also after reopening. The multi-process tests fork
 * children that leave through _exit or a signal, so they never run on into the parent's part of
 * the test.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/store/SqliteStore.h"
#include "support/GameHarness.h"
#include "support/OtherConnection.h"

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
  // A value of the other type counts as missing for the getter, so it gives the default and does
  // not convert the number to text.
  EXPECT_EQ(store->GetString("Point", "dflt"), "dflt");
  EXPECT_EQ(store->GetInt("Time", 9), 9);
  store->SetString("Point", "text now");  // a key changes type when set as the other type
  EXPECT_EQ(store->GetInt("Point", 1), 1);
  EXPECT_EQ(store->GetString("Point"), "text now");
  store->SetString("empty", "");
  EXPECT_TRUE(store->HasKey("empty"));
  // A stored empty text is a value, not an absence, so the default is not used.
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
  // A child that got as far as _exit fails here, so the reads below do follow a process that ended
  // by a signal.
  ASSERT_TRUE(WIFSIGNALED(status));
  auto store = SqliteStore::Open(path);
  ASSERT_TRUE(store);
  EXPECT_EQ(store->GetInt("Point"), 100);
  EXPECT_EQ(store->GetString("Numbers_1"), "1 2 3 4 5 6");
}

// Copies of the game started at the same moment on a store that does not exist yet
// (each process makes the file, turns on its journal and makes the table): every copy
// opens it and can write.
TEST(SqliteStoreTest, CopiesOpeningAFreshStoreTogetherAllOpenIt) {
  constexpr int kCopies = 6;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    test::TempDir dir;
    const std::string path = dir.path() + "/p.sqlite3";
    // A starting gate. No byte is ever written; the children block in read until every write end
    // of the pipe is closed.
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    std::vector<pid_t> children;
    for (int c = 0; c < kCopies; ++c) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        // The child inherited its own copy of the write end. Left open, it would keep the pipe
        // from ever reaching its end, and the read below would block forever.
        close(go[1]);
        char byte;
        if (read(go[0], &byte, 1) != 0) _exit(3);  // all start when the pipe closes
        auto store = SqliteStore::Open(path);
        // Exits with 0 only if the store opened and the write succeeded, which is what the parent
        // checks through the exit status.
        _exit(store && store->SetInt("Copy" + std::to_string(c), c) ? 0 : 1);
      }
      children.push_back(child);
    }
    close(go[0]);
    // Closes the last write end held by the parent, once all the children are forked, and so lets
    // them go together.
    close(go[1]);
    for (const pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a copy could not open";
    }
    auto store = SqliteStore::Open(path);
    ASSERT_TRUE(store);
    // Each copy wrote a key of its own, so a missing one would mean that a write reported as
    // stored was lost.
    for (int c = 0; c < kCopies; ++c) EXPECT_EQ(store->GetInt("Copy" + std::to_string(c), -1), c);
  }
}

TEST(SqliteStoreTest, AnUnopenablePathFailsWithALogLine) {
  LogCapture log;
  EXPECT_EQ(SqliteStore::Open("/nonexistent-dir/x/y.sqlite3"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "preference store"));
}

TEST(SqliteStoreTest, AStoreThatRefusesWritesSaysSoAndKeepsWhatItHad) {
  for (const auto failure :
       {test::StoreFailure::ReadOnly, test::StoreFailure::Locked, test::StoreFailure::Full}) {
    SCOPED_TRACE(test::ToString(failure));
    test::TempDir dir;
    const std::string path = dir.path() + "/p.sqlite3";
    // The temporary store is closed at the end of this statement, so the value is in place before
    // the refusing store opens.
    SqliteStore::Open(path)->SetInt("Point", 5);
    LogCapture log;
    // Declared outside the block so that it outlives the store opened within it, and reset before
    // the file is opened again.
    std::unique_ptr<test::OtherConnection> other;
    {
      auto store = test::OpenRefusingStore(path, failure, other);
      ASSERT_TRUE(store);
      EXPECT_EQ(store->GetInt("Point"), 5);  // reading still works
      // A long text needs new pages even where a small value would fit a free slot.
      EXPECT_FALSE(store->SetString("Numbers_1", std::string(20000, '7')));
      // One refused batch covers both keys: Point must keep its 5, and the log line names the two
      // together.
      EXPECT_FALSE(store->Commit(
          StoreBatch().SetInt("Point", 7).SetString("Numbers_2", std::string(20000, '8'))));
      if (failure != test::StoreFailure::Full) {  // a small change or a delete needs no new room
        EXPECT_FALSE(store->SetInt("Point", 6));
        EXPECT_FALSE(store->DeleteAll());
      }
      EXPECT_EQ(store->GetInt("Point"), 5);
      EXPECT_FALSE(store->HasKey("Numbers_1"));
    }
    other.reset();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not store \"Numbers_1\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "could not store \"Point\", \"Numbers_2\""));
    auto reopened = SqliteStore::Open(path);
    EXPECT_EQ(reopened->GetInt("Point"), 5);
    EXPECT_FALSE(reopened->HasKey("Numbers_1"));
    EXPECT_FALSE(reopened->HasKey("Numbers_2"));
  }
}

TEST(SqliteStoreTest, ABatchThatCannotBeFinishedLeavesNoneOfItsWrites) {
  test::TempDir dir;
  const std::string path = dir.path() + "/p.sqlite3";
  SqliteStore::Open(path)->SetInt("Point", 5);
  // Room for small values, none for the long text at the batch's end.
  auto store = SqliteStore::Open(path, SqliteStoreOptions{.maxBytes = 1});
  // A small write succeeds under the same limit, so the failure below comes from the long text and
  // not from a store that refuses everything.
  ASSERT_TRUE(store->SetInt("Index", 3));
  LogCapture log;
  // The two small writes come first and would fit by themselves. When the long text fails they
  // have to be undone, which brings Point back to 5 and Index to 3.
  EXPECT_FALSE(store->Commit(StoreBatch()
                                 .SetInt("Point", 9)
                                 .SetInt("Index", 4)
                                 .SetString("Numbers_1", std::string(50000, '1'))));
  EXPECT_EQ(store->GetInt("Point"), 5);
  EXPECT_EQ(store->GetInt("Index"), 3);
  EXPECT_FALSE(store->HasKey("Numbers_1"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "none of them was stored"));
  EXPECT_TRUE(
      store->Commit(StoreBatch().SetInt("Point", 9).SetInt("Index", 4)));  // the store goes on
  EXPECT_EQ(store->GetInt("Point"), 9);
}

TEST(SqliteStoreTest, AnUnreadableStoredValueReadsAsTheDefaultWithAWarningNamingKeyAndValue) {
  struct Case {
    const char* row;  // type, ivalue, svalue as SQL
    bool askInt;
    const char* warning;  // what the warning shows of the value
  };
  // In these rows type 0 goes with an integer in ivalue and type 1 with a text in svalue; 7 is
  // neither. SQLite can keep a text or a fraction in an integer column, so the reader has to check
  // the kind of the value as well as the type mark.
  const Case cases[] = {
      {"1, NULL, 'lots'", true, "stored \"Point\" holds the text \"lots\", not an integer"},
      {"0, 1000000000000, NULL", true,
       "stored \"Point\" holds 1000000000000, not a 32-bit integer"},
      {"0, 'abc', NULL", true, "stored \"Point\" holds the text \"abc\", not an integer"},
      {"0, 2.5, NULL", true, "stored \"Point\" holds the number 2.5, not an integer"},
      {"7, 3, NULL", true, "stored \"Point\" holds 7 as its type"},
      {"0, 12, NULL", false, "stored \"Point\" holds the integer 12, not a text"},
      {"1, NULL, NULL", false, "stored \"Point\" holds nothing, not a text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    test::TempDir dir;
    const std::string path = dir.path() + "/p.sqlite3";
    auto store = SqliteStore::Open(path);
    // Inserts the row with plain SQL past the store's setters, while the store is already open, so
    // the getter must read what the file holds now.
    test::OtherConnection(path).Exec(std::string("INSERT INTO prefs VALUES('Point', ") + c.row +
                                     ")");
    LogCapture log;
    if (c.askInt)
      EXPECT_EQ(store->GetInt("Point", 0), 0);
    else
      EXPECT_EQ(store->GetString("Point", "x"), "x");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, c.warning));
  }
}

}  // namespace
}  // namespace brim
