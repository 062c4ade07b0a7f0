#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/Run.h"
#include "platform/store/SqliteStore.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace brim {
namespace {

using test::RunResult;
using test::RunWith;

TEST(HeadlessRunTest, AFreshRunShowsTheBalanceAndKeepsItsValues) {
  test::TempDir data;
  const RunResult first = RunWith({"--headless", "--draws", "0", "--frames", "60", "--data-dir", data.path(), "--seed", "1"});
  EXPECT_EQ(first.status, 0);
  EXPECT_NE(first.out.find("balance: My Lucky Coin : 0\n"), std::string::npos) << first.out;
  {
    auto store = SqliteStore::Open(data.path() + "/prefs.sqlite3");
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->HasKey("Point"));
    EXPECT_EQ(store->GetInt("Point", -1), 0);
    store->SetInt("Point", 42);
  }
  const RunResult second = RunWith({"--headless", "--draws", "0", "--frames", "10", "--data-dir", data.path()});
  EXPECT_NE(second.out.find("balance: My Lucky Coin : 42\n"), std::string::npos) << second.out;
}

TEST(HeadlessRunTest, ScriptPressesPrintsAndHoldsKeys) {
  test::TempDir data;
  const std::string script = data.Write("play.txt",
                                        "# developer points, then a look at the label\n"
                                        "5 key A\n"
                                        "6 print PointText\n"
                                        "7 press NoSuchButton\n"
                                        "8 press DailyRewardAlarm   # not a button\n"
                                        "nonsense line\n");
  const RunResult r = RunWith({"--headless", "--dev", "--draws", "0", "--frames", "10", "--data-dir", data.path(),
                               "--script", script});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("toast: POINT +100\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("balance: My Lucky Coin : 100\n"), std::string::npos);
  EXPECT_NE(r.out.find("text PointText: My Lucky Coin : 100\n"), std::string::npos);
  EXPECT_NE(r.out.find("script: cannot press NoSuchButton\n"), std::string::npos);
  EXPECT_NE(r.out.find("script: cannot press DailyRewardAlarm\n"), std::string::npos);
  EXPECT_NE(r.err.find("script line 6 not understood"), std::string::npos) << r.err;
}

TEST(CommandLineTest, RejectsUnknownOptionsAndBadNumbers) {
  const std::vector<std::vector<const char*>> bad = {
      {"brimvale", "--frames", "ten"}, {"brimvale", "--frames"},  {"brimvale", "--draws", "-1"},
      {"brimvale", "--seed", "1x"},    {"brimvale", "--bogus"},   {"brimvale", "--window-scale", "0"},
  };
  for (const auto& argv : bad) {
    Options o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error)) << argv[1];
    EXPECT_FALSE(error.empty());
  }
  const char* good[] = {"brimvale", "--headless", "--draws", "0", "--seed", "-5", "--lang", "ko"};
  Options o;
  std::string error;
  ASSERT_TRUE(ParseCommandLine(8, good, o, error)) << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(*o.draws, 0);
  EXPECT_EQ(*o.seed, -5);
  EXPECT_EQ(o.lang, "ko");
}

}  // namespace
}  // namespace brim
