#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AtomicFile.h"
#include "support/Files.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

namespace fs = std::filesystem;

size_t FilesIn(const fs::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

// Until Commit the old file is there, whole; an object given up without Commit (a
// failure, an early return) leaves no temporary file behind.
TEST(AtomicFileTest, TheOldFileStaysWholeUntilTheNewOneIsCommitted) {
  test::TempDir dir;
  const fs::path target = dir.Write("list.tsv", "old content\n");
  {
    AtomicFile file(target);
    std::string why;
    ASSERT_TRUE(file.Open(&why)) << why;
    file.Out() << "new";
    EXPECT_EQ(test::ReadWholeFile(target), "old content\n");
  }
  EXPECT_EQ(test::ReadWholeFile(target), "old content\n");
  EXPECT_EQ(FilesIn(dir.path()), 1u);

  std::string why;
  ASSERT_TRUE(WriteFileAtomically(target, "new content\n", &why)) << why;
  EXPECT_EQ(test::ReadWholeFile(target), "new content\n");
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

// A write that does not reach the disk is a failure with a reason, never a success; a
// place no file can be made fails at Open, before anything was written.
TEST(AtomicFileTest, WritesThatFailAreReported) {
  test::TempDir dir;
  const fs::path aFile = dir.Write("plain", "x");
  const struct {
    const char* what;
    fs::path target;
    bool opens;
  } cases[] = {
      {"a missing folder", fs::path(dir.path()) / "no-such-folder" / "r.json", false},
      {"a file in place of the folder", aFile / "r.json", false},
      {"a folder in place of the file", dir.path(), false},
      {"a full device", "/dev/full", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AtomicFile file(c.target);
    std::string why;
    ASSERT_EQ(file.Open(&why), c.opens) << why;
    if (!c.opens) {
      EXPECT_FALSE(why.empty());
      continue;
    }
    file.Out() << std::string(1 << 16, 'x');
    EXPECT_FALSE(file.Commit(&why));
    EXPECT_FALSE(why.empty());
  }
  EXPECT_EQ(test::ReadWholeFile(aFile), "x");
}

// A disk that fills while the file is written (here: the process's file size limit)
// fails the commit and leaves the old file as it was.
TEST(AtomicFileTest, ADiskFillingDuringTheWriteKeepsTheOldFile) {
  test::TempDir dir;
  const fs::path target = dir.Write("notifications.tsv", "1\ta\tb\n");
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  const auto previous = signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string why;
  const bool written = WriteFileAtomically(target, std::string(100000, 'y'), &why);
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, previous);
  EXPECT_FALSE(written);
  EXPECT_EQ(test::ReadWholeFile(target), "1\ta\tb\n");
  EXPECT_EQ(FilesIn(dir.path()), 1u);
}

}  // namespace
}  // namespace brim
