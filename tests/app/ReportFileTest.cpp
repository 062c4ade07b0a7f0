// The report of an audit is opened before the first draw and replaces the old file whole
// at the end; a report that cannot be written is never a success.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/store/SqliteStore.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace brim {
namespace {

TEST(ReportFileTest, AReportThatCannotBeWrittenFailsBeforeTheFirstDrawOrAtTheEnd) {
  test::TempDir data;
  const std::string store = data.path() + "/prefs.sqlite3";
  SqliteStore::Open(store)->SetInt("Point", 77);
  const struct {
    const char* what;
    std::string report;
    int status;
    bool drew;
    const char* said;
  } cases[] = {
      {"a missing folder", data.path() + "/no/such/report.json", 2, false,
       "cannot write the report"},
      {"the store itself", store, 2, false, "names the preference store; choose another file"},
      {"the store's journal", store + "-wal", 2, false, "names the preference store's journal"},
      {"the pending reminders", data.path() + "/notifications.tsv", 2, false,
       "names the pending reminders"},
      {"a full disk", "/dev/full", 1, true, "cannot write the report /dev/full"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const test::RunResult r = test::RunWith({"--headless", "--draws", "1", "--seed", "3",
                                             "--data-dir", data.path(), "--report", c.report});
    EXPECT_EQ(r.status, c.status) << r.err;
    EXPECT_EQ(r.out.find("draw 1:") != std::string::npos, c.drew) << r.out;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    EXPECT_EQ(SqliteStore::Open(store)->GetInt("Point", -1), c.drew ? 78 : 77);
    SqliteStore::Open(store)->SetInt("Point", 77);
  }
}

TEST(ReportFileTest, AWrittenReportReplacesTheOldOneWhole) {
  test::TempDir data;
  const std::string report = data.Write("audit/report.json", std::string(100000, '#'));
  const test::RunResult r = test::RunWith({"--headless", "--draws", "1", "--seed", "3",
                                           "--data-dir", data.path() + "/run", "--report", report});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(report);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_EQ(text.str().front(), '{');
  EXPECT_EQ(text.str().find('#'), std::string::npos);
  size_t files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(data.path() + "/audit"))
    ++files;
  EXPECT_EQ(files, 1u);  // no temporary file left beside it
}

}  // namespace
}  // namespace brim
