#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>

#include "app/Script.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace brim {
namespace {

// Runs with TZ set to a zone for the test's length.
class NotificationRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
    hadTz_ = std::getenv("TZ") != nullptr;
    setenv("TZ", "Asia/Seoul", 1);
    tzset();
  }
  void TearDown() override {
    if (hadTz_)
      setenv("TZ", saved_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  static size_t Count(const std::string& text, const std::string& line) {
    size_t n = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
    return n;
  }
  test::TempDir data;

 private:
  std::string saved_;
  bool hadTz_ = false;
};

TEST_F(NotificationRunTest, ScriptedPausesPrintTheRemindersAndTheListShowsWhatIsPending) {
  const std::string script = data.Write("leave.txt", "5 pause\n10 resume\n15 pause\n20 pause\n");
  const auto run =
      test::RunWith({"--headless", "--data-dir", data.path(), "--now", "2026-12-24T07:30:00",
                     "--lang", "ko", "--script", script, "--frames", "30"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(
      Count(run.out,
            "notify: \"short\" in 86400 s: 출석 보상이 준비되었습니다. 행운의 번호도 받으세요^^\n"),
      3u)
      << run.out;
  // Due at 08:01: 1860 s after the run's start, a little less once wall time has passed
  // (the device clock starts at --now and then follows the wall clock; a slow build
  // reaches its first pause a second or more later).
  const std::regex specify("notify: \"specify\" in ([0-9]+) s: 오늘의 행운 번호는 뭘까요\\?\n");
  size_t specifyLines = 0;
  for (auto it = std::sregex_iterator(run.out.begin(), run.out.end(), specify);
       it != std::sregex_iterator(); ++it, ++specifyLines) {
    const int seconds = std::stoi((*it)[1].str());
    EXPECT_LE(seconds, 1860) << run.out;
    EXPECT_GE(seconds, 1800) << run.out;
  }
  EXPECT_EQ(specifyLines, 3u) << run.out;
  EXPECT_EQ(Count(run.out, "notify: cancelled all\n"), 4u);
  // Already in the background when it quit: the quit added nothing.
  EXPECT_EQ(Count(run.err, "call NotificationManager"), 3u);

  const auto list =
      test::RunWith({"--data-dir", data.path(), "--now", "2026-12-24T07:31:00", "--notifications"});
  EXPECT_EQ(list.status, 0);
  // The daily one is due a day after the last pause: the run's start, or a few seconds
  // later on a slow build.
  EXPECT_TRUE(std::regex_match(
      list.out, std::regex("\"specify\" due 2026-12-24 08:01:00: 오늘의 행운 번호는 뭘까요\\?\n"
                           "\"short\" due 2026-12-25 07:30:0[0-9]: 출석 보상이 준비되었습니다\\. "
                           "행운의 번호도 받으세요\\^\\^\n")))
      << list.out;
}

TEST_F(NotificationRunTest, QuittingAfterEightOhOneLeavesOnlyTheDailyReminderInEnglishForFrench) {
  const auto run = test::RunWith({"--headless", "--draws", "0", "--data-dir", data.path(), "--now",
                                  "2026-12-24T08:01:00", "--lang", "fr", "--frames", "1"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(Count(run.out, "notify: \"short\" in 86400 s: Daily reward is ready for you.\n"), 1u)
      << run.out;
  EXPECT_EQ(run.out.find("\"specify\""), std::string::npos);
  // This run's desktop has none of the programs: one line says so.
  EXPECT_EQ(Count(run.err, "kept in the pending list only"), 1u);
}

TEST(ScriptTest, PauseAndResumeTakeNoArgument) {
  // A bad line becomes an error and parsing goes on: five lines give two commands and three
  // errors, the last for a press without a target.
  const ParsedScript parsed = ParseScript("1 pause\n2 resume\n3 pause now\n4 resume x\n5 press\n");
  ASSERT_EQ(parsed.commands.size(), 2u);
  EXPECT_EQ(parsed.commands[0].kind, ScriptCommand::Kind::Pause);
  EXPECT_EQ(parsed.commands[1].kind, ScriptCommand::Kind::Resume);
  EXPECT_EQ(parsed.errors.size(), 3u);
}

}  // namespace
}  // namespace brim
