/*
 * Boots the game with a camera that shows pictured codes, opens the ticket scanner through the
 * menu, and checks what a read leaves behind: the printed line, the labels and stamps, the
 * reader's fields, the sound and the log. The camera is chosen first, since choosing it drops the
 * running engine, and OpenScanner then boots a new one. Output gathers over boots, so cases that
 * compare its first line clear it before they start. Two small cameras defined here replace the
 * pictures on disk where a test looks at play and stop or at what the next visit sees.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/desktop/DesktopCamera.h"
#include "platform/ui/Widgets.h"
#include "support/GameHarness.h"
#include "support/TicketPictures.h"
#include "ticket/BarCodeReader.h"
#include "ticket/TicketPayload.h"

namespace brim {
namespace {

// Round 1200 of the packaged table: 1 2 4 16 20 32, bonus 45; the newest is 1251.
const std::string kTicket1200 =
    MakeTicketPayload(1200, {{1, 2, 3, 4, 5, 45}, {16, 20, 32, 1, 2, 4}, {10, 11, 12, 13, 14, 15}});
// A star marks a drawn number, a plus the bonus. Game A holds 1, 2 and 4 and the bonus 45, three
// numbers and so 5th; game B holds all six in another order; game C holds none.
const std::string kLine1200 =
    "ticket: round 1200 against 1200 | A 1* 2* 3 4* 5 45+ =5th | B 16* 20* 32* 1* 2* 4* =1st | "
    "C 10 11 12 13 14 15 =none";

class BarCodeReaderTest : public ::testing::Test {
 protected:
  // The camera shows these codes one frame each, in order, the last one again and again.
  void ShowCodes(const std::vector<std::string>& codes, bool permitted = true) {
    // A failed ASSERT leaves only this helper. File numbers start at 10 so that the names sort in
    // the order of the codes. A shorter list than the call before would leave the older pictures
    // beyond it in the folder, so calls in one test pass equally many.
    for (size_t i = 0; i < codes.size(); ++i) {
      CodeInView place;
      // The first code is upright, the second turned by 7 degrees, so reading does not depend on a
      // straight ticket.
      place.degrees = static_cast<float>(7 * i);
      place.noise = 12;
      ASSERT_TRUE(test::SavePicture(test::TicketFrame(codes[i], 1280, 720, place),
                                    pictures.path() + "/frame" + std::to_string(10 + i) + ".png"));
    }
    harness.SetCamera(MakeDesktopCamera({pictures.path(), permitted}));
  }

  // From the menu, as a player: the ticket check is on the Korean menu.
  void OpenScanner() {
    harness.device().language = "ko";
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
    ASSERT_TRUE(harness.Press("TicketCheckButton"));
    harness.Step(2);
    ASSERT_NE(harness.engine().Find("BarCodeReader"), nullptr);
  }

  BarCodeReader& Reader() {
    // Looked up at each call, because a boot or a new visit makes another reader.
    Object* o = harness.engine().Find("BarCodeReader");
    EXPECT_NE(o, nullptr);
    return *o->GetComponent<BarCodeReader>();
  }

  std::vector<std::string> Tickets() const { return harness.OutputLines("ticket: "); }

  // Counts all lines since the output was last cleared, so the second ticket of a test is count 2.
  // The 300 frames are five seconds.
  bool StepUntilTickets(size_t count, int maxFrames = 300) {
    return harness.StepUntil([&] { return Tickets().size() >= count; }, maxFrames);
  }

  // The stamps on the grid: "A1" → 'm' (main) or 'b' (bonus ring), found by where they sit.
  std::map<std::string, char> Stamps() const {
    // Compares the middle of each stamp with those of the 30 number cells and takes the cell less
    // than half a unit away in both directions. A stamp that sits on no cell is left out and two
    // on one cell count once, so a test that cares about extra stamps counts the tagged objects as
    // well.
    std::map<std::string, char> found;
    for (Object* s : harness.engine().FindAllWithTag("stamp")) {
      const Rect r = s->GetComponent<RectTransform>()->rect;
      const Image* image = s->GetComponent<Image>();
      for (char g = 'A'; g <= 'E'; ++g)
        for (int i = 1; i <= 6; ++i) {
          const Object* cell =
              harness.Find(std::string("numberSet") + g + "text" + std::to_string(i));
          const Rect c = cell->GetComponent<RectTransform>()->rect;
          if (std::abs((r.x + r.w / 2) - (c.x + c.w / 2)) < 0.5f &&
              std::abs((r.y + r.h / 2) - (c.y + c.h / 2)) < 0.5f)
            found[std::string(1, g) + std::to_string(i)] = image->ringWidth > 0 ? 'b' : 'm';
        }
    }
    return found;
  }

  std::string Row(char g) const {
    std::string row;
    // Six texts with five spaces between them, so an empty row reads as five spaces, not as an
    // empty string.
    for (int i = 1; i <= 6; ++i)
      row += (i > 1 ? " " : "") +
             harness.TextOf(std::string("numberSet") + g + "text" + std::to_string(i));
    return row;
  }

  test::GameHarness harness;
  test::TempDir pictures;
};

TEST_F(BarCodeReaderTest, ATicketIsStampedAndRankedAgainstItsOwnRound) {
  ShowCodes({kTicket1200});
  OpenScanner();
  ASSERT_TRUE(StepUntilTickets(1));
  harness.Step();  // the stamps of the first read are made; nothing else is pending
  EXPECT_EQ(Tickets().front(), kLine1200);
  EXPECT_EQ(harness.TextOf("roundText"), "제 1200 회\n추첨 결과와 비교했습니다.");
  EXPECT_EQ(harness.TextOf("compareRoundText"), "");
  EXPECT_EQ(Row('A'), "1 2 3 4 5 45");
  EXPECT_EQ(Row('D'), "     ") << "an unused game writes nothing";
  EXPECT_EQ(harness.TextOf("rankTextA"), "5등");
  EXPECT_EQ(harness.TextOf("rankTextB"), "1등");
  EXPECT_EQ(harness.TextOf("rankTextC"), "낙첨");
  EXPECT_EQ(harness.TextOf("rankTextD"), "");
  // 3 and 5 of game A were not drawn and get no stamp; 45 gets the bonus ring. With all of game B
  // that makes 10 stamps.
  const std::map<std::string, char> expected = {{"A1", 'm'}, {"A2", 'm'}, {"A4", 'm'}, {"A6", 'b'},
                                                {"B1", 'm'}, {"B2", 'm'}, {"B3", 'm'}, {"B4", 'm'},
                                                {"B5", 'm'}, {"B6", 'm'}};
  EXPECT_EQ(Stamps(), expected);
  EXPECT_EQ(Reader().round, 1200);
  EXPECT_EQ(Reader().numberSetB, (std::array<int32_t, 6>{16, 20, 32, 1, 2, 4}));
  EXPECT_TRUE(harness.log().Contains(LogLevel::Info, "scanner: read \"" + kTicket1200 + "\""));
}

TEST_F(BarCodeReaderTest, ARoundWithoutAResultIsNotRankedAgainstAnotherDraw) {
  // Round 1251 (the newest, drawn 2026-11-21): 14 18 19 29 40 45, bonus 1. A ticket of a
  // round still to come waits for its own draw instead of being ranked against another.
  struct Case {
    int32_t round;
    std::string line, note;
  };
  // Draws are a week apart: 1300 comes 49 weeks after 1251, 343 days after 2026-11-21. The ticket
  // holds four of that draw's numbers and its bonus 1, so ranking it against the newest draw would
  // show a rank and stamps.
  const Case cases[] = {
      {1300, "ticket: round 1300 waiting for its draw on 2027-10-30 | A 14 18 19 29 1 2",
       "제 1300회 추첨(2027-10-30)을 기다리고 있어요. 결과가 나오면 알려 드릴게요."},
      {9999, "ticket: round 9999 waiting for its draw on 2194-07-19 | A 14 18 19 29 1 2",
       "제 9999회 추첨(2194-07-19)을 기다리고 있어요. 결과가 나오면 알려 드릴게요."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.round);
    harness.ClearOutput();
    ShowCodes({MakeTicketPayload(c.round, {{14, 18, 19, 29, 1, 2}})});
    OpenScanner();
    ASSERT_TRUE(StepUntilTickets(1));
    harness.Step();
    EXPECT_EQ(Tickets().front(), c.line);
    EXPECT_EQ(harness.TextOf("roundText").rfind("제 " + std::to_string(c.round) + " 회\n", 0), 0u);
    EXPECT_EQ(harness.TextOf("compareRoundText"), c.note);
    EXPECT_EQ(harness.TextOf("rankTextA"), "");
    EXPECT_TRUE(Stamps().empty());
  }
}

TEST_F(BarCodeReaderTest, AShorterTicketEmptiesTheRowsOfTheGamesItDoesNotHold) {
  // Game D has 1, 2, 4 and 16 right (4th) and game E three, so both have ranks and stamps that the
  // next ticket must clear.
  const std::string five = MakeTicketPayload(1200, {{1, 2, 3, 4, 5, 45},
                                                    {16, 20, 32, 1, 2, 4},
                                                    {10, 11, 12, 13, 14, 15},
                                                    {1, 2, 4, 16, 7, 8},
                                                    {1, 2, 4, 9, 10, 11}});
  ShowCodes({five, MakeTicketPayload(913, {{7, 9, 21, 22, 30, 41}, {1, 2, 3, 4, 5, 6}})});
  OpenScanner();
  ASSERT_TRUE(StepUntilTickets(1));
  harness.Step();
  EXPECT_EQ(harness.TextOf("rankTextD"), "4등");
  ASSERT_TRUE(StepUntilTickets(2));
  harness.Step();
  const std::string line = Tickets().back();
  EXPECT_EQ(line.rfind("ticket: round 913 against 913 | A ", 0), 0u) << line;
  EXPECT_EQ(line.find(" | C"), std::string::npos) << line;
  EXPECT_EQ(Row('A'), "7 9 21 22 30 41");
  EXPECT_EQ(Row('B'), "1 2 3 4 5 6");
  for (const char g : {'C', 'D', 'E'}) {
    SCOPED_TRACE(g);
    EXPECT_EQ(Row(g), "     ");
    EXPECT_EQ(harness.TextOf(std::string("rankText") + g), "");
  }
  // A stamp left from game D or E of the first ticket would turn up here.
  for (const auto& [cell, kind] : Stamps()) EXPECT_TRUE(cell[0] == 'A' || cell[0] == 'B') << cell;
  EXPECT_EQ(harness.audio().Count("scan"), 2) << "a new ticket flashes and sounds";
}

TEST_F(BarCodeReaderTest, ACodeThatIsNotATicketStopsTheScannerAndLeavesTheLastTicketShown) {
  // Cut to 96 characters, the last index is 95, so a read of 95 to 96 misses one.
  const std::string ticket96 =
      MakeTicketPayload(1200, {{7, 8, 9, 10, 11, 12}, {1, 2, 4, 16, 20, 32}}, "").substr(0, 96);
  std::string letter = MakeTicketPayload(1200, {{1, 2, 3, 4, 5, 6}});
  // The numbers of game A take two characters each from index 33, so the second is 35 to 36 and
  // the sixth 43 to 44.
  letter[36] = 'x';  // the second number of game A: "0x"
  std::string minusOne = MakeTicketPayload(1200, {{1, 2, 3, 4, 5, 6}});
  minusOne.replace(43, 2, "-1");  // the last number of game A
  std::string noGame = MakeTicketPayload(1200, {});
  struct Case {
    const char* what;
    std::string code;
    const char* why;
  };
  // Each case breaks one rule of a ticket and names the error it has to log. The second text is 26
  // characters long, so characters 28 to 31 are already beyond its end.
  const Case cases[] = {
      {"96 characters", ticket96, "too short for characters 95 to 96"},
      {"not a ticket", "https://example.org/\nhello", "too short for characters 28 to 31"},
      {"a letter in a number", letter, "characters 35 to 36 are not a decimal number"},
      {"46", MakeTicketPayload(1200, {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 46}}),
       "game B: 46 out of 1..45"},
      {"99", MakeTicketPayload(1200, {{99, 2, 3, 4, 5, 6}}), "game A: 99 out of 1..45"},
      {"-1", minusOne, "game A: -1 out of 1..45"},
      {"a number twice", MakeTicketPayload(1200, {{1, 2, 3, 4, 5, 6}, {9, 9, 10, 11, 12, 13}}),
       "game B: 9 twice"},
      {"round 0", MakeTicketPayload(0, {{1, 2, 3, 4, 5, 6}}), "round 0 is not a draw round"},
      {"a game of three numbers", MakeTicketPayload(1200, {{1, 2, 3, 0, 0, 0}}),
       "game A has 3 numbers, not 6"},
      {"no game", noGame, "no game on the ticket"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness.ClearOutput();
    harness.log().Clear();
    // The good ticket comes first, so the bad code behind it has something on the screen to spoil.
    ShowCodes({kTicket1200, c.code});
    OpenScanner();
    ASSERT_TRUE(
        harness.StepUntil([&] { return !harness.OutputLines("scanner: stopped").empty(); }, 400));
    harness.Step();
    EXPECT_EQ(Tickets(), std::vector<std::string>{kLine1200});
    EXPECT_TRUE(harness.log().Contains(LogLevel::Error, c.why)) << c.why;
    if (c.code.find('\n') != std::string::npos) {
      EXPECT_TRUE(harness.log().Contains(LogLevel::Info,
                                         "scanner: read \"https://example.org/\\x0ahello\""))
          << "a line break in a code is written as \\x0a, so the code stays one log line";
    }
    // Nothing of the bad code reached the screen or the fields: the last ticket stays whole.
    EXPECT_EQ(Stamps().size(), 10u);
    EXPECT_EQ(Row('A'), "1 2 3 4 5 45");
    EXPECT_EQ(harness.TextOf("rankTextA"), "5등");
    EXPECT_EQ(harness.TextOf("roundText"), "제 1200 회\n추첨 결과와 비교했습니다.");
    EXPECT_EQ(Reader().round, 1200);
    EXPECT_EQ(Reader().numberSetA, (std::array<int32_t, 6>{1, 2, 3, 4, 5, 45}));
    EXPECT_EQ(Reader().numberSetD, (std::array<int32_t, 6>{}));
    EXPECT_FALSE(harness.IsActive("webCamRenderer"));
    EXPECT_FALSE(Reader().doQRCodeScanning);
    // Stopped for the rest of the visit: nothing more is read.
    harness.Advance(5.0);
    // The output was not cleared since the stop, so a further read or a second stop would raise
    // these counts.
    EXPECT_EQ(Tickets().size(), 1u);
    EXPECT_EQ(harness.OutputLines("scanner: stopped").size(), 1u);
  }
}

TEST_F(BarCodeReaderTest, ACodeThatIsNotATicketFirstShowsNothing) {
  // Game A lies whole before the cut, yet it must not show: a ticket is taken entirely or not at
  // all.
  const std::string ticket96 =
      MakeTicketPayload(
          1200, {{7, 8, 9, 10, 11, 12}, {1, 2, 4, 16, 20, 32}, {}, {3, 5, 7, 9, 11, 13}}, "")
          .substr(0, 96);
  ShowCodes({ticket96});
  OpenScanner();
  ASSERT_TRUE(
      harness.StepUntil([&] { return !harness.OutputLines("scanner: stopped").empty(); }, 300));
  EXPECT_EQ(Reader().round, 0);
  EXPECT_EQ(Reader().numberSetA, (std::array<int32_t, 6>{}));
  EXPECT_EQ(Row('A'), "     ");
  EXPECT_EQ(harness.TextOf("roundText"), "");
  EXPECT_EQ(harness.audio().Count("scan"), 0);
}

TEST_F(BarCodeReaderTest, ATicketHeldInViewFlashesAndSoundsOnceAndIsNotShownAgain) {
  ShowCodes({kTicket1200});
  OpenScanner();
  ASSERT_TRUE(StepUntilTickets(1));
  const CanvasGroup* flash = harness.Find("flashCanvas")->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(flash->alpha, 1.0f);
  EXPECT_EQ(harness.audio().Count("scan"), 1);
  harness.Advance(0.5);
  // The flash fades by 1 a second. The margin of 0.02 is a little more than one frame's share,
  // 1/60.
  EXPECT_NEAR(flash->alpha, 0.5f, 0.02f);
  harness.Advance(0.5);
  EXPECT_EQ(flash->alpha, 0.0f);
  EXPECT_FALSE(Reader().flash);
  harness.Step();
  // The ticket stays in view for 21 s: the scanner goes on decoding it, and nothing on
  // the screen changes.
  const std::map<std::string, char> stamps = Stamps();
  // The peak is taken over all 1260 frames, since a flash lasts a second and one in the middle
  // would be gone at the end.
  float brightest = 0;
  for (int frame = 0; frame < 21 * 60; ++frame) {
    harness.Step();
    brightest = std::max(brightest, flash->alpha);
  }
  EXPECT_TRUE(Reader().doQRCodeScanning);
  EXPECT_EQ(brightest, 0.0f);
  EXPECT_EQ(harness.audio().Count("scan"), 1);
  EXPECT_EQ(Tickets().size(), 1u);
  EXPECT_EQ(Stamps(), stamps);
  // Counts the objects themselves, because Stamps would hide a second set lying on the first.
  EXPECT_EQ(static_cast<int>(harness.engine().FindAllWithTag("stamp").size()), 10);
}

TEST_F(BarCodeReaderTest, WithoutPermissionOrCameraNothingIsDecodedAndNoErrorLogged) {
  struct Case {
    const char* what;
    bool camera;  // false: --camera none
    bool permitted;
    bool viewShown;
  };
  // With a camera but no permission the view is there with no picture in it; without a camera it
  // is hidden, whatever the permission.
  const Case cases[] = {
      {"permission refused", true, false, true},
      {"no camera", false, true, false},
      {"no camera, permission refused", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    harness.log().Clear();
    if (c.camera)
      ShowCodes({kTicket1200}, c.permitted);
    else
      harness.SetCamera(MakeDesktopCamera({"none", c.permitted}));
    OpenScanner();
    harness.Advance(3.0);
    EXPECT_TRUE(Tickets().empty());
    EXPECT_FALSE(harness.log().Contains(LogLevel::Error, ""));
    EXPECT_EQ(harness.IsActive("webCamRenderer"), c.viewShown);
    EXPECT_EQ(harness.Find("webCamRenderer")->GetComponent<RawImage>()->texture, nullptr)
        << "an empty view";
    EXPECT_FALSE(Reader().cameraInitialized);
  }
}

// A camera that records what is done to its texture.
class RecordingCamera : public DeviceCamera {
 public:
  // Writes into the camera's list, because the texture goes with the scene while the test reads
  // the events afterwards.
  struct Texture : CameraTexture {
    Texture(DeviceCamera& camera, RecordingCamera& owner) : CameraTexture(camera), owner(owner) {}
    void Play() override { owner.events.push_back("play"), playing = true; }
    void Stop() override { owner.events.push_back("stop"), playing = false; }
    bool isPlaying() const override { return playing; }
    bool TakeFrame(double, Picture& p) override {
      // 4 by 4 pixels of 4 bytes, all white: there is a frame each time but no code in it, so the
      // scanner keeps running.
      p.width = 4, p.height = 4, p.rgba.assign(64, 255);
      return true;
    }
    RecordingCamera& owner;
    bool playing = false;
  };
  std::vector<std::string> Devices() const override { return {"test"}; }
  void RequestPermission() override { events.push_back("ask"); }
  bool PermissionRequestDone() const override { return !events.empty(); }
  bool HasPermission() const override { return true; }
  std::unique_ptr<CameraTexture> Open(const std::string&) override {
    return std::make_unique<Texture>(*this, *this);
  }
  std::vector<std::string> events;
};

TEST_F(BarCodeReaderTest, TheCameraRunsWhileTheScannerIsOpenAndStopsWhenItIsLeft) {
  auto camera = std::make_unique<RecordingCamera>();
  // Taken before the move: the harness owns the camera from then on, and the object itself stays
  // where it is.
  RecordingCamera& recorder = *camera;
  harness.SetCamera(std::move(camera));
  OpenScanner();
  harness.Step(10);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"ask", "play"}));
  EXPECT_TRUE(harness.IsActive("webCamRenderer"));
  EXPECT_NE(harness.Find("webCamRenderer")->GetComponent<RawImage>()->texture, nullptr);
  ASSERT_TRUE(harness.Press("BackToMainButton"));
  harness.Step(2);
  EXPECT_NE(harness.Find("MainPanel"), nullptr);
  EXPECT_EQ(harness.Find("BarCodeReader"), nullptr);
  EXPECT_EQ(recorder.events, (std::vector<std::string>{"ask", "play", "stop"}));
}

// A camera whose textures go on through one list of pictures: what a visit left
// unshown is what the next visit shows first.
class PictureQueueCamera : public DeviceCamera {
 public:
  struct Texture : CameraTexture {
    Texture(DeviceCamera& camera, PictureQueueCamera& owner)
        : CameraTexture(camera), owner(owner) {}
    void Play() override { playing = true; }
    void Stop() override { playing = false; }
    bool isPlaying() const override { return playing; }
    bool TakeFrame(double, Picture& p) override {
      // The position is kept in the camera, so a new texture goes on where the last one stopped.
      // Two pictures give 0, 1, 1 and so on; the list must not be empty, or size() - 1 wraps
      // round.
      const size_t i = std::min(owner.next++, owner.pictures.size() - 1);
      p.width = owner.pictures[i].width;
      p.height = owner.pictures[i].height;
      p.rgba = owner.pictures[i].rgba;
      return true;
    }
    PictureQueueCamera& owner;
    bool playing = false;
  };
  std::vector<std::string> Devices() const override { return {"queue"}; }
  void RequestPermission() override {}
  bool PermissionRequestDone() const override { return true; }
  bool HasPermission() const override { return true; }
  std::unique_ptr<CameraTexture> Open(const std::string&) override {
    return std::make_unique<Texture>(*this, *this);
  }
  std::vector<Picture> pictures;
  size_t next = 0;
};

TEST_F(BarCodeReaderTest, AfterAStopOnlyANewVisitScansAgain) {
  auto camera = std::make_unique<PictureQueueCamera>();
  // The first picture stops the scanner; the ticket behind it is what a scanner still running
  // would find.
  camera->pictures = {test::TicketFrame("not a ticket"), test::TicketFrame(kTicket1200)};
  harness.SetCamera(std::move(camera));
  OpenScanner();
  ASSERT_TRUE(
      harness.StepUntil([&] { return !harness.OutputLines("scanner: stopped").empty(); }, 60));
  harness.Advance(3.0);
  EXPECT_TRUE(Tickets().empty());
  ASSERT_TRUE(harness.Press("BackToMainButton"));
  harness.Step(2);
  ASSERT_TRUE(harness.ToMenu());  // the intro again, as on every visit of the main scene
  ASSERT_TRUE(harness.Press("TicketCheckButton"));
  harness.Step(2);
  // There was no boot since the stop: the same engine and camera go on, so it is the new visit
  // alone that makes the scanner read again.
  ASSERT_TRUE(StepUntilTickets(1, 60));
  EXPECT_EQ(Tickets().front(), kLine1200);
  EXPECT_TRUE(harness.IsActive("webCamRenderer"));
  EXPECT_TRUE(Reader().cameraInitialized);
}

}  // namespace
}  // namespace brim
