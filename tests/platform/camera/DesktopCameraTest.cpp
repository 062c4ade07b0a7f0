#include <gtest/gtest.h>

#include <thread>

#include "platform/Log.h"
#include "platform/desktop/DesktopCamera.h"
#include "platform/desktop/V4l2Capture.h"
#include "support/GameHarness.h"
#include "support/TicketPictures.h"

namespace brim {
namespace {

// Fills every byte with the same grey, alpha included, so one byte is enough to tell which picture
// is showing.
Picture Solid(uint8_t grey, int w = 8, int h = 6) {
  Picture p;
  p.width = w;
  p.height = h;
  p.rgba.assign(static_cast<size_t>(w * h * 4), grey);
  return p;
}

// Frames handed over at 60 frames a second of game time; which of them were new.
std::vector<int> NewFrames(CameraTexture& texture, DeviceCamera& camera, int frames,
                           std::vector<int>* greys = nullptr) {
  std::vector<int> fresh;
  for (int f = 1; f <= frames; ++f) {
    camera.BeginFrame(f / 60.0);
    if (!texture.didUpdateThisFrame()) continue;
    fresh.push_back(f);
    if (greys) greys->push_back(texture.picture()->rgba[0]);
  }
  return fresh;
}

TEST(DesktopCameraTest, APictureIsANewFrameThirtyTimesASecondOfGameTime) {
  test::TempDir dir;
  ASSERT_TRUE(test::SavePicture(Solid(90, 40, 30), dir.path() + "/ticket.png"));
  const auto camera = MakeDesktopCamera({dir.path() + "/ticket.png", true});
  ASSERT_EQ(camera->Devices().size(), 1u);
  auto texture = camera->Open();
  ASSERT_TRUE(texture);
  EXPECT_TRUE(NewFrames(*texture, *camera, 10).empty()) << "a stopped camera delivers nothing";
  texture->Play();
  // The first frame at once, then one at every 1/30 s of game time.
  const std::vector<int> fresh = NewFrames(*texture, *camera, 60);
  // New pictures come at frame 1 and then at 2, 4 and so on up to 60, which makes 1 + 30. The loop
  // below starts at 2 because the first gap is one frame, not two.
  ASSERT_EQ(fresh.size(), 31u);
  for (size_t i = 2; i < fresh.size(); ++i) EXPECT_EQ(fresh[i] - fresh[i - 1], 2);
  EXPECT_EQ(texture->width(), 40);
  EXPECT_EQ(texture->height(), 30);
  EXPECT_EQ(texture->picture()->rgba[0], 90);
  texture->Stop();
  EXPECT_TRUE(NewFrames(*texture, *camera, 10).empty());
}

TEST(DesktopCameraTest, AFolderGivesItsPicturesInNameOrderThenRepeatsTheLast) {
  test::TempDir dir;
  ASSERT_TRUE(test::SavePicture(Solid(30), dir.path() + "/b.png"));
  ASSERT_TRUE(test::SavePicture(Solid(10), dir.path() + "/a.png"));
  ASSERT_TRUE(test::SavePicture(Solid(20), dir.path() + "/a2.PNG"));
  dir.Write("notes.txt", "not a picture");
  dir.Write("broken.png", "not a PNG either");
  LogCapture log;
  const auto camera = MakeDesktopCamera({dir.path(), true});
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken.png"))
      << "an unreadable picture is named and skipped";
  auto texture = camera->Open();
  ASSERT_TRUE(texture);
  texture->Play();
  std::vector<int> greys;
  NewFrames(*texture, *camera, 12, &greys);
  EXPECT_EQ(greys, (std::vector<int>{10, 20, 30, 30, 30, 30, 30}));
}

// The pictures of a folder are decoded as they are shown, not when the camera is made:
// a picture changed after the start shows as it is now; one spoilt since is skipped
// with a warning then.
TEST(DesktopCameraTest, AFolderDecodesEachPictureWhenItIsShown) {
  test::TempDir dir;
  for (int k = 1; k <= 3; ++k)
    ASSERT_TRUE(test::SavePicture(Solid(static_cast<uint8_t>(10 * k)),
                                  dir.path() + "/p" + std::to_string(k) + ".png"));
  const auto camera = MakeDesktopCamera({dir.path(), true});
  ASSERT_TRUE(test::SavePicture(Solid(77), dir.path() + "/p2.png"));
  dir.Write("p3.png", "spoilt");
  LogCapture log;
  auto texture = camera->Open();
  ASSERT_TRUE(texture);
  texture->Play();
  std::vector<int> greys;
  NewFrames(*texture, *camera, 12, &greys);
  EXPECT_EQ(greys.front(), 10);
  EXPECT_EQ(greys[1], 77);
  EXPECT_EQ(greys.back(), 77);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "p3.png: cannot be read now"));
}

TEST(DesktopCameraTest, ACameraThatCannotBeUsedLeavesADeviceWithoutOneAndSaysWhy) {
  test::TempDir dir;
  dir.Write("empty/readme.txt", "no pictures here");
  struct Case {
    std::string source;
    const char* logged;  // empty: no warning at all
  };
  const Case cases[] = {
      {"none", ""},
      {"/dev/video63", "/dev/video63: cannot open: No such file or directory"},
      {"/dev/null", "/dev/null: not a V4L2 device"},
      {dir.path() + "/missing.png", "no such device, picture or folder"},
      {dir.path() + "/empty", "no readable picture"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.source);
    // Created before the camera, so that warnings logged while the camera is being made are
    // caught.
    LogCapture log;
    const auto camera = MakeDesktopCamera({c.source, true});
    EXPECT_TRUE(camera->Devices().empty());
    EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    if (*c.logged)
      EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged));
    else
      EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
  }
}

TEST(DesktopCameraTest, PermissionIsKnownOnlyOnceAskedAndCanBeRefused) {
  for (const bool granted : {true, false}) {
    SCOPED_TRACE(granted);
    const auto camera = MakeDesktopCamera({"none", granted});
    // Even a permission that will be granted reads as false until it has been requested.
    EXPECT_FALSE(camera->HasPermission());
    camera->RequestPermission();
    EXPECT_TRUE(camera->PermissionRequestDone());
    EXPECT_EQ(camera->HasPermission(), granted);
  }
}

TEST(DesktopCameraTest, TheFirstCaptureDeviceIsTheDefault) {
  // Whatever the machine has: the default is the first of the listed devices, and a
  // machine without one is a device without a camera, said once in the log.
  LogCapture log;
  const auto camera = MakeDesktopCamera({"", true});
  const std::vector<std::string> devices = ListCaptureDevices();
  if (devices.empty()) {
    EXPECT_TRUE(camera->Devices().empty());
    EXPECT_TRUE(log.Contains(LogLevel::Info, "no V4L2 capture device"));
    // Open returns null when there is no device, so a caller has to check the result.
    EXPECT_EQ(camera->Open(), nullptr);
  } else {
    ASSERT_FALSE(camera->Devices().empty());
    EXPECT_EQ(camera->Devices().front(), devices.front());
  }
}

// The device is opened and set up on the capture thread; what went wrong there is
// logged once, by the main thread at a hand-over, and no frame is delivered.
TEST(DesktopCameraTest, ADeviceFailingOnTheCaptureThreadIsLoggedOnceAtAHandOver) {
  const auto owner = MakeDesktopCamera({"none", true});
  struct Case {
    const char* path;
    const char* logged;
  };
  for (const Case& c :
       {Case{"/dev/video63", "/dev/video63: cannot open: No such file or directory"},
        Case{"/dev/null", "/dev/null: cannot open: Inappropriate ioctl for device"}}) {
    SCOPED_TRACE(c.path);
    LogCapture log;
    V4l2Texture texture(*owner, c.path);
    texture.Play();
    EXPECT_TRUE(texture.isPlaying());
    int frame = 0;
    while (!log.Contains(LogLevel::Warning, c.logged) && frame < 10000000) {
      owner->BeginFrame(++frame / 60.0);
      EXPECT_FALSE(texture.didUpdateThisFrame());
      std::this_thread::yield();
    }
    for (int i = 0; i < 5; ++i) owner->BeginFrame(++frame / 60.0);
    EXPECT_EQ(log.Count(c.logged), 1);
    EXPECT_EQ(texture.width(), 0);
    texture.Stop();
    EXPECT_FALSE(texture.isPlaying());
  }
}

}  // namespace
}  // namespace brim
