/*
 * Schedules reminders against fake programs and a clock the test sets, then checks the commands
 * that would have run and the pending list on disk. Schedule and ReplaceAll take delays from now
 * in microseconds; the file holds absolute due times, which ReadPending compares with the time it
 * is given. The tests cover a desktop that can deliver, desktops that lack something, a headless
 * run, a failed write and a damaged file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <fstream>

#include "platform/Log.h"
#include "platform/desktop/DesktopNotifications.h"
#include "support/GameHarness.h"
#include "support/StandIns.h"

namespace brim {
namespace {

constexpr int64_t kSecond = 1000000;

class DesktopNotificationsTest : public ::testing::Test {
 protected:
  std::string file() const { return dir.path() + "/notifications.tsv"; }
  DesktopNotifications Make() {
    // The clock reads the fixture's now at each call, so due times can be worked out exactly: a
    // delay of 1860 s is due at now + 1860 * kSecond.
    return DesktopNotifications(programs, file(), [this] { return now; });
  }
  static bool Has(const std::vector<std::string>& argv, const std::string& arg) {
    return std::find(argv.begin(), argv.end(), arg) != argv.end();
  }

  test::TempDir dir;
  test::FakePrograms programs;
  int64_t now = 1800000000LL * kSecond;
  LogCapture log;
};

TEST_F(DesktopNotificationsTest,
       EachNotificationIsATimerThatRunsNotifySendWithTheTextsAsArguments) {
  // With all three programs present, the first run asks whether the user's service manager
  // answers, and only the second sets the timer.
  programs.installed = {"notify-send", "systemd-run", "systemctl"};
  DesktopNotifications n = Make();
  // A text that a shell would act on stays one argument, as it stands.
  const std::string text = "$(rm -rf ~); `x` \"quoted\" -v";
  n.Schedule({90 * kSecond, "-short", text, {0, 0, 1, 1}, SmallIcon::Bell});
  ASSERT_EQ(programs.runs.size(), 2u);
  EXPECT_EQ(programs.runs[0],
            (std::vector<std::string>{"systemctl", "--user", "show-environment"}));
  const std::vector<std::string>& argv = programs.runs[1];
  EXPECT_EQ(argv[0], "systemd-run");
  EXPECT_TRUE(Has(argv, "--user"));
  // The delay is passed on in milliseconds: 90 s is 90,000,000 microseconds, hence 90000ms.
  EXPECT_TRUE(Has(argv, "--on-active=90000ms"));
  EXPECT_TRUE(Has(argv, "--hint=string:x-brimvale-small-icon:bell"));
  // The colour's red, green and blue from 0 to 1 become two hex digits each, so {0, 0, 1, 1} gives
  // #0000ff.
  EXPECT_TRUE(Has(argv, "--hint=string:x-brimvale-small-icon-color:#0000ff"));
  const auto unit = std::find_if(argv.begin(), argv.end(), [](const std::string& a) {
    return a.rfind("--unit=brimvale-notify-", 0) == 0;
  });
  EXPECT_NE(unit, argv.end());
  const auto sender = std::find(argv.begin(), argv.end(), "/usr/bin/notify-send");
  ASSERT_NE(sender, argv.end());
  // The title and text come last, after an end of options, so a leading dash is text.
  ASSERT_GE(argv.end() - sender, 3);
  EXPECT_EQ(*(argv.end() - 3), "--");
  EXPECT_EQ(*(argv.end() - 2), "-short");
  EXPECT_EQ(argv.back(), text);

  n.CancelAll();
  // One stop with a pattern covers every timer, which works because each unit name starts with the
  // same prefix.
  EXPECT_EQ(programs.runs.back(),
            (std::vector<std::string>{"systemctl", "--user", "stop", "brimvale-notify-*.timer"}));
  EXPECT_TRUE(DesktopNotifications::ReadPending(file(), now).empty());
}

// The list is replaced whole: new reminders that cannot be written (the disk filling:
// here the process's file size limit) leave the old list as it was, and say so.
TEST_F(DesktopNotificationsTest, AListThatCannotBeWrittenLeavesTheOldOne) {
  DesktopNotifications n = Make();
  n.ReplaceAll({{90 * kSecond, "a", "first", {1, 1, 1, 1}, SmallIcon::Bell},
                {30 * kSecond, "b", "second", {1, 1, 1, 1}, SmallIcon::Heart}});
  ASSERT_EQ(DesktopNotifications::ReadPending(file(), now).size(), 2u);
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // Writing past the size limit raises SIGXFSZ, which by default ends the process. Ignored, it
  // lets the write fail with an error that the code under test can handle.
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  // Only the soft limit is lowered, since an unprivileged process cannot raise its hard limit
  // again. The new entry's text alone is 200 characters, far over 20 bytes.
  small.rlim_cur = 20;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  n.ReplaceAll({{60 * kSecond, "c", std::string(200, 'x'), {1, 1, 1, 1}, SmallIcon::Bell}});
  // Limit and signal handler are put back before any further check, so that an assertion that
  // returns early cannot leave them changed for later tests.
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);
  const auto pending = DesktopNotifications::ReadPending(file(), now);
  ASSERT_EQ(pending.size(), 2u);
  // The list comes back soonest first: b is due after 30 s and a after 90 s, though a was given
  // first.
  EXPECT_EQ(pending[0].title, "b");
  EXPECT_EQ(pending[1].title, "a");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not write the pending notifications"));
}

TEST_F(DesktopNotificationsTest, WithoutADesktopTheyAreKeptInTheFileWithOneLogLine) {
  struct Case {
    std::vector<std::string> installed;
    int managerExit;
    const char* why;
  };
  const Case cases[] = {
      {{"systemd-run", "systemctl"}, 0, "no notify-send"},
      {{"notify-send"}, 0, "no systemd-run or systemctl"},
      {{"notify-send", "systemd-run", "systemctl"}, 1, "no user service manager"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    programs = test::FakePrograms();
    programs.installed = c.installed;
    // A non-zero exit from systemctl stands for a user service manager that does not answer, even
    // though every program is installed.
    programs.exitCodes["systemctl"] = c.managerExit;
    log.Clear();
    // The pending file outlives the object that wrote it, so the previous case's entries must go
    // before this one counts its own.
    std::remove(file().c_str());
    DesktopNotifications n = Make();
    // The file keeps one entry a line with tabs between fields, so a tab, newline or backslash in
    // a text must survive the round trip.
    n.Schedule({86400 * kSecond, "short", "tab\there\nand a \\ backslash", {}, SmallIcon::Bell});
    n.Schedule({1860 * kSecond, "specify", "second", {}, SmallIcon::Heart});
    EXPECT_EQ(log.Count("kept in the pending list only"), 1);
    EXPECT_TRUE(log.Contains(c.why));
    for (const auto& run : programs.runs) EXPECT_NE(run[0], "systemd-run");
    const auto pending = DesktopNotifications::ReadPending(file(), now);
    ASSERT_EQ(pending.size(), 2u);
    EXPECT_EQ(pending[0].title, "specify");  // soonest first
    EXPECT_EQ(pending[0].dueUtcMicros, now + 1860 * kSecond);
    EXPECT_EQ(pending[1].text, "tab\there\nand a \\ backslash");
    // Once due they are no longer pending.
    EXPECT_EQ(DesktopNotifications::ReadPending(file(), now + 1860 * kSecond).size(), 1u);
  }
}

TEST_F(DesktopNotificationsTest, ABrokenPendingFileIsReadAroundWithALogLine) {
  // Of the four lines only the second is whole. The others have no fields, a time with a letter in
  // it, and a missing text; each is logged and skipped.
  std::ofstream(file()) << "garbage\n"
                        << (now + kSecond) << "\tshort\ttext\n12x\ta\tb\n"
                        << (now + 2 * kSecond) << "\tno text\n";
  const auto pending = DesktopNotifications::ReadPending(file(), now);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "short");
  EXPECT_EQ(log.Count("not understood"), 3);
  // A file that does not exist reads as an empty list.
  EXPECT_TRUE(DesktopNotifications::ReadPending(dir.path() + "/none.tsv", now).empty());
}

// A headless run (a server's audit, a test) keeps and lists its reminders but hands
// nothing to the desktop, even where the desktop could deliver them.
TEST_F(DesktopNotificationsTest, AHeadlessRunKeepsTheListButSchedulesNothingOnTheDesktop) {
  programs.installed = {"notify-send", "systemd-run", "systemctl"};
  DesktopNotifications n(
      programs, file(), [this] { return now; }, /*deliver=*/false);
  n.Schedule({90 * kSecond, "short", "text", {0, 0, 1, 1}, SmallIcon::Bell});
  n.CancelAll();
  n.Schedule({60 * kSecond, "specify", "text", {1, 0, 0, 1}, SmallIcon::Bell});
  // Not even the question to the service manager is run. The cancel still empties the list, so
  // only the reminder scheduled after it remains.
  EXPECT_TRUE(programs.runs.empty());
  const auto pending = DesktopNotifications::ReadPending(file(), now);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].title, "specify");
  EXPECT_EQ(log.Count("a headless run hands nothing to the desktop"), 1);
}

}  // namespace
}  // namespace brim
