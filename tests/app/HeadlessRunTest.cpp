/*
 * Plays the game without a window and checks what a user of the command line sees: the exit
 * status, the printed lines and the messages on the error stream. Each run gets its own options
 * and a temporary data folder; where two runs share a folder, its store carries values from one to
 * the other. The script tests go further in, first to the parser and then to the player, which has
 * to be called before and after every frame. The last test covers the parsing of options alone.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/Run.h"
#include "app/Script.h"
#include "platform/store/SqliteStore.h"
#include "state/StoredInstant.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace brim {
namespace {

using test::RunResult;
using test::RunWith;

TEST(HeadlessRunTest, AFreshRunShowsTheBalanceAndKeepsItsValues) {
  test::TempDir data;
  const RunResult first = RunWith(
      {"--headless", "--draws", "0", "--frames", "60", "--data-dir", data.path(), "--seed", "1"});
  EXPECT_EQ(first.status, 0);
  EXPECT_NE(first.out.find("balance: My Lucky Coin : 0\n"), std::string::npos) << first.out;
  {
    // The inner block lets go of the store before the second run opens the same folder. The 42
    // written here can reach that run's balance line only through the file.
    auto store = SqliteStore::Open(data.path() + "/prefs.sqlite3");
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->HasKey("Point"));
    // The fallback of -1 tells a stored zero from a missing value.
    EXPECT_EQ(store->GetInt("Point", -1), 0);
    store->SetInt("Point", 42);
  }
  const RunResult second =
      RunWith({"--headless", "--draws", "0", "--frames", "10", "--data-dir", data.path()});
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
  const RunResult r = RunWith({"--headless", "--dev", "--draws", "0", "--frames", "10",
                               "--data-dir", data.path(), "--script", script});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("toast: POINT +100\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("balance: My Lucky Coin : 100\n"), std::string::npos);
  EXPECT_NE(r.out.find("text PointText: My Lucky Coin : 100\n"), std::string::npos);
  EXPECT_NE(r.out.find("script: cannot press NoSuchButton\n"), std::string::npos);
  EXPECT_NE(r.out.find("script: cannot press DailyRewardAlarm\n"), std::string::npos);
  EXPECT_NE(r.err.find("script line 6 not understood"), std::string::npos) << r.err;
}

// Five minutes of game time pass in a few seconds of wall time; the stored "Time" is the
// wall clock's, so it stays near --now instead of moving five minutes ahead.
TEST(HeadlessRunTest, FastForwardedGameTimeDoesNotMoveTheDeviceClock) {
  test::TempDir data;
  // At 60 frames a second, 18000 frames are 300 s of game time; a "Time" taken from the game clock
  // would land that far ahead and break the bound of 150.
  const RunResult r = RunWith({"--headless", "--draws", "0", "--frames", "18000", "--data-dir",
                               data.path(), "--now", "2026-06-01T10:00:00"});
  ASSERT_EQ(r.status, 0) << r.err;
  auto store = SqliteStore::Open(data.path() + "/prefs.sqlite3");
  test::ManualDevice utc;  // the tests run with TZ=UTC
  const auto stored = DecodeStoredInstant(utc, store->GetString("Time"));
  ASSERT_TRUE(stored);
  const auto now = ParseIsoLocal("2026-06-01T10:00:00");
  const double ahead = WallClockSecondsBetween(*stored, *now);
  EXPECT_GE(ahead, 0.0);
  // The run's wall time: a few seconds, a minute under the sanitizers; half the game time
  // leaves room for a loaded machine and still tells the two clocks apart.
  EXPECT_LT(ahead, 150.0);
}

// What a run cannot do as asked is refused before it starts: exit status 2 and a message.
TEST(HeadlessRunTest, RefusesPathsAndScriptsItCannotUse) {
  test::TempDir data;
  // No line here is a command: no frame number, a number in words, and frame 0, while frames count
  // from 1. The file serves again for --assets, as a path that exists but is not a folder.
  const std::string nonsense =
      data.Write("nonsense.txt", "hello\nthree press\n0 press StartButton\n");
  const std::string comments = data.Write("comments.txt", "# nothing to do\n\n");
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--script", data.path()}, "--script needs a file; "},
      {{"--script", data.path() + "/missing.txt"}, "does not exist"},
      {{"--assets", data.path() + "/no-such-folder"}, "--assets needs a folder"},
      {{"--assets", nonsense}, "--assets needs a folder"},
      {{"--screenshot", data.path() + "/shot.png", "--frames", "5"}, "--screenshot needs a window"},
      {{"--script", nonsense}, "no line of the script"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front() + " " + c.args[1]);
    // The options of the case come after the shared ones, so the screenshot case gives --frames
    // twice.
    std::vector<std::string> args{"--headless", "--draws",    "0",        "--frames",
                                  "5",          "--data-dir", data.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const RunResult r = RunWith(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // A run that starts prints its balance, as the first test shows, so a missing line means the
    // refusal came before the game.
    EXPECT_EQ(r.out.find("balance:"), std::string::npos);  // the game did not start
  }
  // A script of comments only asks for nothing, which is not an error.
  EXPECT_EQ(RunWith({"--headless", "--draws", "0", "--frames", "5", "--data-dir", data.path(),
                     "--script", comments})
                .status,
            0);
}

TEST(HeadlessRunTest, AScriptWithAByteOrderMarkAndLateCommandsRunsWithOneWarning) {
  test::TempDir data;
  // The byte order mark is a literal of its own because a hex escape takes in every hex digit
  // after it: joined to the next line, \xBF would swallow the 3.
  const std::string script =
      data.Write("bom.txt",
                 "\xEF\xBB\xBF"
                 "3 print PointText\n"
                 "200 print PointText\n"
                 "300 press StartButton\n"
                 "2 print PointText\n");  // out of order: still runs at frame 2
  const RunResult r = RunWith({"--headless", "--draws", "0", "--frames", "10", "--data-dir",
                               data.path(), "--script", script});
  EXPECT_EQ(r.status, 0) << r.err;
  // Had the mark stayed in front of the first line, its frame number would not have been read and
  // the line would be reported here.
  EXPECT_EQ(r.err.find("not understood"), std::string::npos) << r.err;
  const std::string text = "text PointText: My Lucky Coin : 0\n";
  const size_t first = r.out.find(text);
  ASSERT_NE(first, std::string::npos) << r.out;
  EXPECT_NE(r.out.find(text, first + 1), std::string::npos) << r.out;  // frames 2 and 3
  // The commands at 200 and 300 share one warning that counts them, and they do not change the
  // exit status.
  EXPECT_NE(r.err.find("[warning] script: 2 commands are for frames after the run's last frame 10"),
            std::string::npos)
      << r.err;
}

// A key the game could never be given is refused like an unknown command; what a script
// prints reaches the terminal with its control characters escaped.
TEST(ScriptTest, KeysMustBeKeyNamesAndWhatIsPrintedIsEscaped) {
  // Names are matched with their case, so "a" is refused where "A" is a key, and the function keys
  // accepted here stop short of F13. The last line holds a terminal's clear-screen sequence, which
  // the error must show as text.
  const ParsedScript parsed = ParseScript(
      "1 key A\n2 key Escape\n3 key F12\n4 key a\n5 key Shift\n6 key F13\n7 key \x1b[2J\n");
  ASSERT_EQ(parsed.commands.size(), 3u);
  ASSERT_EQ(parsed.errors.size(), 4u);
  EXPECT_NE(parsed.errors[0].find("script line 4: no key is named \"a\""), std::string::npos);
  EXPECT_NE(parsed.errors[3].find("no key is named \"\\x1b[2J\""), std::string::npos)
      << parsed.errors[3];

  test::TempDir data;
  // Each line takes another way out to the terminal: a press that fails, a print of an unknown
  // name, and an error about a line not understood.
  const std::string script = data.Write(
      "s.txt", "3 press \x1b]0;owned\x07X\n4 print \x1b[31mRed\nnot\x1b[1m understood\n");
  const RunResult r = RunWith({"--headless", "--draws", "0", "--frames", "5", "--data-dir",
                               data.path(), "--script", script});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("script: cannot press \\x1b]0;owned\\x07X\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("text \\x1b[31mRed: (no text)\n"), std::string::npos);
  EXPECT_NE(r.err.find("not understood: not\\x1b[1m understood"), std::string::npos) << r.err;
  // No raw escape byte may be left in either stream, wherever it came from.
  EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
  EXPECT_EQ(r.err.find('\x1b'), std::string::npos);
}

TEST(ScriptTest, CommandsOfAFrameRunInScriptOrderWhateverTheOrderOfFrames) {
  // Frames 5 and 2 are mixed on purpose. A must come out before B although it is written later,
  // and B before C because they share a frame and keep the order of the script.
  const ParsedScript parsed = ParseScript("5 print B\n2 print A\n5 print C\n2 key X\n9 print D\n");
  ASSERT_TRUE(parsed.errors.empty());
  test::GameHarness h;
  h.Boot();
  ScriptPlayer player(parsed.commands);
  std::ostringstream out;
  for (int64_t frame = 1; frame <= 6; ++frame) {
    // The player presses a key before the step and lets it go after it, so the game sees the key
    // held for exactly that frame. Leaving out AfterFrame would keep X down.
    player.BeforeFrame(h.engine(), frame, out);
    if (frame == 2) {
      EXPECT_TRUE(h.engine().input().GetKey("X"));
    }
    h.Step();
    player.AfterFrame(h.engine(), frame, out);
    if (frame == 2) {
      EXPECT_FALSE(h.engine().input().GetKey("X"));
    }
  }
  EXPECT_EQ(out.str(), "text A: (no text)\ntext B: (no text)\ntext C: (no text)\n");
  // The loop ends at frame 6, so D is never printed, yet it still sets the last frame.
  EXPECT_EQ(player.lastFrame(), 9);
  // Counts the commands strictly after the given frame, played or not: after 5 only D is left,
  // after 1 all five are.
  EXPECT_EQ(player.CountAfter(5), 1u);
  EXPECT_EQ(player.CountAfter(1), 5u);
}

TEST(CommandLineTest, RejectsUnknownOptionsAndBadNumbers) {
  // Besides plain nonsense: a number missing at the end of the line, a negative count of draws,
  // digits followed by a letter, and a window scale of zero.
  const std::vector<std::vector<const char*>> bad = {
      {"brimvale", "--frames", "ten"}, {"brimvale", "--frames"},
      {"brimvale", "--draws", "-1"},   {"brimvale", "--seed", "1x"},
      {"brimvale", "--bogus"},         {"brimvale", "--window-scale", "0"},
  };
  for (const auto& argv : bad) {
    Options o;
    std::string error;
    EXPECT_FALSE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error)) << argv[1];
    EXPECT_FALSE(error.empty());
  }
  // A negative seed is accepted, unlike a negative number of draws, and zero draws is a value in
  // its own right. The 8 passed below is the length of this array and must change with it.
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
