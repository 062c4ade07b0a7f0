/*
 * Runs the headless game with a still picture in place of a camera, and checks the camera options
 * on their own. The two scanner tests save a picture and a script in a temporary folder, let the
 * script press its way to the scanner, then judge the run by its exit status and printed lines.
 * The options test calls the parser directly and starts no game.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/Run.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"
#include "support/TicketPictures.h"
#include "ticket/TicketPayload.h"

namespace brim {
namespace {

using test::RunResult;
using test::RunWith;

// The player's way to the scanner: the intro, then the menu's ticket check.
constexpr const char* kToScanner = "200 press IntroEnterButton\n260 press TicketCheckButton\n";

TEST(TicketRunTest, AHeadlessRunWithAPictureCameraPrintsEveryTicketRead) {
  test::TempDir dir;
  const std::string picture = dir.path() + "/ticket.png";
  CodeInView place;
  // The code is turned well away from upright, so the read must not depend on how the ticket is
  // held.
  place.degrees = 200;
  ASSERT_TRUE(test::SavePicture(
      test::TicketFrame(MakeTicketPayload(1200, {{1, 2, 4, 16, 20, 45}}), 1920, 1080, place),
      picture));
  const std::string script = dir.Write("scan.txt", kToScanner);
  // 260 frames to the scanner, then 3.5 s: the ticket is shown once, though it stays in
  // view after the 2 s pause.
  const RunResult r = RunWith({"--headless", "--lang", "ko", "--data-dir", dir.path() + "/data",
                               "--camera", picture, "--script", script, "--frames", "480"});
  EXPECT_EQ(r.status, 0);
  // Round 1200 drew 1 2 4 16 20 32 with bonus 45: five main hits (*) and the bonus (+) make 2nd.
  const std::string line = "ticket: round 1200 against 1200 | A 1* 2* 4* 16* 20* 45+ =2nd\n";
  EXPECT_NE(r.out.find(line), std::string::npos) << r.out;
  // The line ends in a newline, so a second read printed straight after the first would match the
  // doubled text.
  EXPECT_EQ(r.out.find(line + line), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("draw 1:"), std::string::npos)
      << "a run with a camera plays no draw unless told";
  EXPECT_EQ(r.out.find("scanner: stopped"), std::string::npos);
}

TEST(TicketRunTest, ACodeThatIsNotATicketStopsTheScanner) {
  test::TempDir dir;
  const std::string picture = dir.path() + "/code.png";
  ASSERT_TRUE(test::SavePicture(test::TicketFrame("https://example.org/not-a-ticket"), picture));
  const std::string script = dir.Write("scan.txt", kToScanner);
  // The scanner is pressed at frame 260, which leaves 140 frames to find the code and stop.
  const RunResult r = RunWith({"--headless", "--lang", "ko", "--data-dir", dir.path() + "/data",
                               "--camera", picture, "--script", script, "--frames", "400"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("scanner: stopped\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("ticket:"), std::string::npos);
  EXPECT_NE(r.err.find("[error] scanner: cannot read the ticket"), std::string::npos) << r.err;
}

TEST(TicketRunTest, TheCameraOptionsAreChecked) {
  struct Case {
    std::vector<const char*> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--camera", "none"}, true},
      {{"--camera", "/dev/video0", "--camera-permission", "denied"}, true},
      {{"--camera-permission", "granted"}, true},
      {{"--camera-permission", "maybe"}, false},
      {{"--camera", ""}, false},
      {{"--camera"}, false},
  };
  for (const Case& c : cases) {
    // The program name takes slot 0, as in a real argv; the vector has no closing null, so the
    // count passed marks its end.
    std::vector<const char*> argv{"brimvale"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // Fresh options for each case keep one case's values out of the next.
    Options o;
    std::string error;
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), o, error), c.ok)
        << error;
  }
  Options o;
  const char* argv[] = {"brimvale", "--camera", "/dev/video2", "--camera-permission", "denied"};
  std::string error;
  ASSERT_TRUE(ParseCommandLine(5, argv, o, error));
  EXPECT_EQ(o.camera, "/dev/video2");
  EXPECT_FALSE(o.cameraPermissionGranted);
}

}  // namespace
}  // namespace brim
