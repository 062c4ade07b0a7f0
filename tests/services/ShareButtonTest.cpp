/*
 * Drives the menu's Share button through a whole booted game, with fakes at its edges for the
 * screen, the clipboard and the launching of programs. A press makes the game ask for a capture,
 * the test delivers an image to the waiting callback, and the game then writes a PNG into the
 * cache folder and opens the share sheet. The tests go on to press a target or close the sheet,
 * and check the file, the log, the toasts and what reached the fakes. Capture and sheet have to be
 * in the harness services before it boots.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Object.h"
#include "platform/render/FrameCapture.h"
#include "platform/share/DesktopShareSheet.h"
#include "platform/ui/Widgets.h"
#include "support/Files.h"
#include "support/GameHarness.h"
#include "support/StandIns.h"

namespace brim {
namespace {

namespace fs = std::filesystem;

// A screen that hands out the picture the test gives it, once the frame is "drawn".
class FakeScreen : public ScreenCapture {
 public:
  void RequestCapture(std::function<void(const RgbImage&)> done) override {
    waiting.push_back(std::move(done));
  }
  void Deliver(const RgbImage& image) {
    // The list is moved out before the callbacks run, so a callback that asks for another capture
    // adds to the emptied list instead of changing the one being looped over.
    auto callbacks = std::move(waiting);
    waiting.clear();
    for (auto& c : callbacks) c(image);
  }
  std::vector<std::function<void(const RgbImage&)>> waiting;
};

RgbImage Plain(int width, int height, uint8_t shade) {
  RgbImage image;
  image.width = width;
  image.height = height;
  // Three bytes per pixel, with no alpha. Widening the width first keeps the whole product in
  // size_t.
  image.pixels.assign(static_cast<size_t>(width) * height * 3, shade);
  return image;
}

// Width, height and colour type from a PNG's header chunk.
struct PngHeader {
  uint32_t width = 0, height = 0;
  int colourType = -1;
};
PngHeader ReadHeader(const std::string& bytes) {
  PngHeader h;
  // Byte 25 is the last one read, so anything shorter returns the defaults; a colour type of -1
  // then shows that no header was read.
  if (bytes.size() < 26) return h;
  const auto be = [&](size_t at) {
    // PNG stores these numbers with the high byte first. Going through uint8_t stops a signed char
    // from spreading its sign bit: the bytes 0, 0, 1, 104 give 256 + 104 = 360.
    return (uint32_t(uint8_t(bytes[at])) << 24) | (uint32_t(uint8_t(bytes[at + 1])) << 16) |
           (uint32_t(uint8_t(bytes[at + 2])) << 8) | uint32_t(uint8_t(bytes[at + 3]));
  };
  h.width = be(16);
  h.height = be(20);
  h.colourType = uint8_t(bytes[25]);
  return h;
}

class ShareButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    harness.services().capture = &screen;
    harness.services().share = &sheet;
    harness.Boot();
    harness.Step();
    ASSERT_TRUE(harness.ToMenu());
  }
  // Presses Share and lets the frame be drawn with `image` as the screen.
  void ShareWith(const RgbImage& image) {
    ASSERT_TRUE(harness.Press("CommonButton8"));
    harness.Step();
    // Exactly one callback may be waiting: none means the press never reached the capture, two
    // that it asked twice. A failed assertion here leaves only this helper, not the calling test.
    ASSERT_EQ(screen.waiting.size(), 1u);
    screen.Deliver(image);
    harness.Step();
  }
  std::string sharedPath() const { return harness.cacheDir() + "/shared img.png"; }

  test::GameHarness harness;
  test::TempDir pictures;
  test::FakePrograms programs;
  std::vector<std::string> clipboard;
  bool clipboardWorks = true;
  FakeScreen screen;
  // Declared last because its initialiser uses the launcher, the device and the pictures folder,
  // and members are built in order of declaration.
  DesktopShareSheet sheet{programs, harness.device(),
                          [this](const std::string& text) {
                            // The text is recorded even when the copy is made to fail. The flag is
                            // read at the time of the call, so a test can change it after the
                            // sheet is built.
                            clipboard.push_back(text);
                            return clipboardWorks;
                          },
                          pictures.path() + "/Pictures"};
};

TEST_F(ShareButtonTest, TheScreenIsWrittenAtItsSizeWithoutAlphaAndEveryShareOverwritesIt) {
  ShareWith(Plain(360, 640, 200));
  // Read now because the second share writes to the same path.
  const std::string first = test::ReadWholeFile(sharedPath());
  const PngHeader header = ReadHeader(first);
  EXPECT_EQ(header.width, 360u);
  EXPECT_EQ(header.height, 640u);
  EXPECT_EQ(header.colourType, 2);  // RGB, no alpha
  EXPECT_TRUE(harness.log().Contains(sharedPath()));
  EXPECT_TRUE(harness.IsActive("ShareSheetUI"));
  // The sheet shows the picture, opaque, and lets it go once it closes.
  const RawImage* preview = harness.Find("SharePreview")->GetComponent<RawImage>();
  ASSERT_TRUE(preview && preview->texture);
  EXPECT_EQ(preview->texture->width, 360);
  // The captured image has three bytes per pixel and the texture four, so the alpha of the first
  // pixel had to be filled in.
  EXPECT_EQ(preview->texture->rgba[3], 255);
  EXPECT_EQ(preview->texture->rgba[0], 200);
  ASSERT_NE(sheet.pending(), nullptr);
  EXPECT_EQ(sheet.pending()->filePath, sharedPath());
  EXPECT_EQ(sheet.pending()->subject, "Brimvale");
  EXPECT_EQ(sheet.pending()->text,
            "https://apps.store.example/store/apps/details?id=com.brimvale.lotto");

  // The open sheet is modal: the menu's Share is out of reach until it is closed.
  EXPECT_FALSE(harness.Press("CommonButton8"));
  ASSERT_TRUE(harness.Press("ShareCloseButton"));
  harness.Step();
  EXPECT_FALSE(harness.IsActive("ShareSheetUI"));
  EXPECT_FALSE(preview->texture);
  EXPECT_TRUE(harness.log().Contains("Share result: Dismissed, selected app: "));

  // Another size and shade, so that a file left over from the first share cannot pass for the new
  // one.
  ShareWith(Plain(720, 1280, 10));
  const std::string second = test::ReadWholeFile(sharedPath());
  EXPECT_NE(second, first);
  EXPECT_EQ(ReadHeader(second).width, 720u);
  // Each regular file adds one, so a total of 1 shows that the second share left no extra file
  // behind.
  int files = 0;
  for (const auto& entry : fs::directory_iterator(harness.cacheDir()))
    files += entry.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(ShareButtonTest, EachTargetDoesWhatItSaysAndTheResultIsLogged) {
  programs.installed = {"xdg-open"};
  struct Case {
    const char* button;
    const char* logLine;
    const char* toast;
  };
  const Case cases[] = {
      {"ShareOpenButton", "Share result: Completed, selected app: Image viewer",
       "toast: The picture is open."},
      {"ShareCopyButton", "Share result: Completed, selected app: Clipboard",
       "toast: The link is copied."},
      {"ShareSaveButton", "Share result: Completed, selected app: Pictures",
       "toast: Saved to Pictures."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // Cleared on each pass so that a toast from an earlier target cannot satisfy this one.
    harness.ClearOutput();
    ShareWith(Plain(4, 4, 99));
    ASSERT_TRUE(harness.Press(c.button));
    harness.Step();
    EXPECT_FALSE(harness.IsActive("ShareSheetUI"));
    EXPECT_TRUE(harness.log().Contains(c.logLine));
    EXPECT_NE(harness.Output().find(c.toast), std::string::npos) << harness.Output();
  }
  // Counted over all three passes: only the open target may start a program, and only the copy
  // target may touch the clipboard.
  ASSERT_EQ(programs.starts.size(), 1u);
  EXPECT_EQ(programs.starts[0], (std::vector<std::string>{"xdg-open", sharedPath()}));
  EXPECT_EQ(clipboard, (std::vector<std::string>{
                           "https://apps.store.example/store/apps/details?id=com.brimvale.lotto"}));
  ASSERT_FALSE(sheet.lastSaved().empty());
  EXPECT_EQ(fs::path(sheet.lastSaved()).parent_path(), fs::path(pictures.path() + "/Pictures"));
  // The saved picture has to match the cache file byte for byte.
  EXPECT_EQ(test::ReadWholeFile(sheet.lastSaved()), test::ReadWholeFile(sharedPath()));
}

TEST_F(ShareButtonTest, ATargetThatCannotBeDoneIsLoggedAsFailedAndSaysNothing) {
  clipboardWorks = false;  // and no xdg-open is installed
  for (const char* button : {"ShareOpenButton", "ShareCopyButton"}) {
    SCOPED_TRACE(button);
    harness.ClearOutput();
    ShareWith(Plain(4, 4, 1));
    ASSERT_TRUE(harness.Press(button));
    harness.Step();
    EXPECT_EQ(harness.Output().find("toast:"), std::string::npos);
  }
  // Checked after the loop, so this relies on ClearOutput leaving the log lines of the first pass
  // in place.
  EXPECT_TRUE(harness.log().Contains("Share result: Failed, selected app: Image viewer"));
  EXPECT_TRUE(harness.log().Contains("Share result: Failed, selected app: Clipboard"));
  EXPECT_TRUE(programs.starts.empty());
}

// Uses its own harness instead of the fixture, so no fake screen is installed and the press has to
// end in a log line alone.
TEST(ShareButtonHeadlessTest, WithNoFrameDrawnThereIsNothingToCaptureAndNoFile) {
  test::GameHarness harness;
  harness.Boot();
  harness.Step();
  ASSERT_TRUE(harness.ToMenu());
  ASSERT_TRUE(harness.Press("CommonButton8"));
  harness.Step(2);
  EXPECT_TRUE(harness.log().Contains("nothing to capture"));
  EXPECT_FALSE(fs::exists(harness.cacheDir() + "/shared img.png"));
  EXPECT_FALSE(harness.IsActive("ShareSheetUI"));
}

}  // namespace
}  // namespace brim
