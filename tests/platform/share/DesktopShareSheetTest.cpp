/*
 * Drives the desktop share sheet with fake programs and a manual device, and checks picture names,
 * saves and reported results. A request starts with Show and is settled by Choose or by the next
 * Show, and its outcome goes to the callback handed to Show. The folder test changes environment
 * variables, which the whole process shares, so it puts them back at the end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/share/DesktopShareSheet.h"
#include "support/GameHarness.h"
#include "support/StandIns.h"

namespace brim {
namespace {

namespace fs = std::filesystem;

TEST(DesktopShareSheetTest, DatedNamesFollowTheLocalCalendar) {
  struct Case {
    int64_t localSeconds;
    const char* name;
  };
  const Case cases[] = {
      {0, "Brimvale 1970-01-01 00-00-00.png"},
      {951782400 + 86399, "Brimvale 2000-02-29 23-59-59.png"},  // a leap day's last second
      {1798097400, "Brimvale 2026-12-24 07-30-00.png"},
      {-1, "Brimvale 1969-12-31 23-59-59.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(DatedPictureName(c.localSeconds * 1000000), c.name);
  // Plain integer division would round -1 microsecond to second 0 and name it 1970; rounding down
  // gives the last second of 1969.
  EXPECT_EQ(DatedPictureName(-1), "Brimvale 1969-12-31 23-59-59.png");  // a microsecond before
}

TEST(DesktopShareSheetTest, SavesInTheSameSecondKeepEveryPictureAndANewRequestClosesTheOld) {
  test::TempDir dir;
  test::FakePrograms programs;
  test::ManualDevice device;
  const std::string picture = dir.Write("shared img.png", "picture bytes");
  // The null argument leaves the sheet without a clipboard, which makes CopyLink fail below.
  DesktopShareSheet sheet(programs, device, nullptr, dir.path() + "/Pictures");
  std::vector<std::string> results;
  const auto record = [&results](ShareResult r, const std::string& target) {
    results.push_back(std::string(ToString(r)) + ":" + target);
  };
  sheet.Show({picture, "Brimvale", "link"}, record);
  sheet.Show({picture, "Brimvale", "link"}, record);  // the first is dismissed
  EXPECT_TRUE(sheet.Choose(ShareTarget::SaveToPictures));
  const std::string first = sheet.lastSaved();
  sheet.Show({picture, "Brimvale", "link"}, record);
  EXPECT_TRUE(sheet.Choose(ShareTarget::SaveToPictures));
  // Nothing here moves the device's clock, so both saves want the same dated name, and the later
  // one gets a number instead of replacing the earlier picture.
  EXPECT_NE(sheet.lastSaved(), first);
  EXPECT_EQ(fs::path(sheet.lastSaved()).filename(), "Brimvale 2026-01-01 00-00-00 (2).png");
  sheet.Show({picture, "Brimvale", "link"}, record);
  EXPECT_FALSE(sheet.Choose(ShareTarget::CopyLink));  // no clipboard at all
  EXPECT_FALSE(sheet.Choose(ShareTarget::CopyLink));  // nothing pending any more: no report
  // Four requests give four reports in the order they were settled; the extra CopyLink adds none.
  EXPECT_EQ(results, (std::vector<std::string>{"Dismissed:", "Completed:Pictures",
                                               "Completed:Pictures", "Failed:Clipboard"}));
}

TEST(DesktopShareSheetTest, ThePicturesFolderComesFromTheUserDirsFile) {
  test::TempDir dir;
  const char* oldHome = std::getenv("HOME");
  const char* oldConfig = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv, which may invalidate what getenv returned. From here on the old pointers
  // only tell whether a variable was set.
  const std::string home = oldHome ? oldHome : "", config = oldConfig ? oldConfig : "";
  setenv("HOME", "/home/player", 1);
  setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
  EXPECT_EQ(XdgPicturesDir(), "/home/player/Pictures");  // no file
  dir.Write("user-dirs.dirs",
            "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  EXPECT_EQ(XdgPicturesDir(), "/home/player/Bilder");
  dir.Write("user-dirs.dirs", "XDG_PICTURES_DIR=\"/srv/photos\"\n");
  EXPECT_EQ(XdgPicturesDir(), "/srv/photos");
  dir.Write("user-dirs.dirs", "XDG_PICTURES_DIR=\"relative\"\nXDG_PICTURES_DIR=\"\n");
  // Neither line counts, the first being no absolute path and the second lacking its closing
  // quote, so the default under HOME is used.
  EXPECT_EQ(XdgPicturesDir(), "/home/player/Pictures");
  // A variable that was absent is removed, not left empty. The checks above are EXPECTs, so a
  // failed one still gets here.
  if (oldHome)
    setenv("HOME", home.c_str(), 1);
  else
    unsetenv("HOME");
  if (oldConfig)
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
}  // namespace brim
