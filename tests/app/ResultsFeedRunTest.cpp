// The results feed as a player's run meets it: a server this test starts on 127.0.0.1
// serves a good feed, a bad ball, a changed known round, a feed cut off half-way, an
// error, or nothing at all; the run reports each fetch in one line, keeps only what
// passed whole, and goes on playing either way.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/CommandLine.h"
#include "state/DrawHistory.h"
#include "support/FeedServer.h"
#include "support/Files.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace brim {
namespace {

namespace fs = std::filesystem;
using test::FeedServer;

const std::string k1251 = "1251,2026-11-21,14,18,19,29,40,45,1";
const std::string k1252 = "1252,2026-11-28,5,11,22,30,36,44,7";
const std::string k1253 = "1253,2026-12-05,3,9,17,28,33,41,12";
const std::string k1254 = "1254,2026-12-12,2,8,15,26,34,43,20";

test::RunResult RunAgainst(const std::string& url, const std::string& dataDir) {
  return test::RunWith({"--headless", "--lang", "en", "--draws", "0", "--frames", "30",
                        "--data-dir", dataDir, "--results-url", url});
}

std::vector<std::string> Lines(const std::string& out, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

TEST(ResultsFeedRunTest, NewRoundsAreKeptOnceAndMergedAtTheNextStart) {
  FeedServer server;
  test::TempDir dir;
  const std::string data = dir.path() + "/data";
  const fs::path file = fs::path(data) / kKeptResultsFile;

  // A feed of recent rounds in any order, the newest known one among them.
  server.Set(FeedServer::Mode::Serve, test::FeedText({k1253, k1251, k1252}));
  test::RunResult r = RunAgainst(server.url(), data);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(r.out, "results:"),
            std::vector<std::string>{"results: added rounds 1252-1253 (newest 1253)"})
      << r.out;
  EXPECT_EQ(test::ReadWholeFile(file), test::FeedText({k1252, k1253}));

  // The same feed again: nothing new; the next start merged what was kept.
  r = RunAgainst(server.url(), data);
  EXPECT_EQ(Lines(r.out, "results:"), std::vector<std::string>{"results: up to date (newest 1253)"})
      << r.out;
  EXPECT_NE(r.err.find("statistics: from the 1253 draws up to round 1253"), std::string::npos)
      << r.err;

  // One more round.
  server.Set(FeedServer::Mode::Serve, test::FeedText({k1252, k1253, k1254}));
  r = RunAgainst(server.url(), data);
  EXPECT_EQ(Lines(r.out, "results:"),
            std::vector<std::string>{"results: added round 1254 (newest 1254)"})
      << r.out;
  EXPECT_EQ(test::ReadWholeFile(file), test::FeedText({k1252, k1253, k1254}));
  EXPECT_EQ(server.requests(), 3);

  // Switched off: no request, no line.
  r = RunAgainst("none", data);
  EXPECT_TRUE(Lines(r.out, "results:").empty()) << r.out;
  EXPECT_EQ(server.requests(), 3);
}

TEST(ResultsFeedRunTest, AFeedThatIsNotWhollyRightChangesNothingAndTheGameGoesOn) {
  struct Case {
    const char* name;
    FeedServer::Mode mode;
    std::string body;
    int status;
    std::string refusal;  // the start of the reason
  };
  const Case cases[] = {
      {"a bad ball", FeedServer::Mode::Serve,
       test::FeedText({k1252, "1253,2026-12-05,3,9,17,28,33,99,12"}), 200,
       "round 1253: ball 99 out of 1..45"},
      {"a changed known round", FeedServer::Mode::Serve,
       test::FeedText({"1251,2026-11-21,14,18,19,29,40,44,1", k1252, k1253}), 200,
       "round 1251 changed: "},
      {"a changed kept round", FeedServer::Mode::Serve,
       test::FeedText({"1252,2026-11-28,5,11,22,30,36,44,8", k1253}), 200, "round 1252 changed: "},
      {"a gap", FeedServer::Mode::Serve, test::FeedText({k1254}), 200,
       "round 1254 leaves a gap: round 1253 is missing after the newest known round 1252"},
      {"a date going back", FeedServer::Mode::Serve,
       test::FeedText({"1253,2026-11-27,3,9,17,28,33,41,12"}), 200,
       "round 1253 drawn 2026-11-27, not after round 1252 (2026-11-28)"},
      {"a feed that stops half-way", FeedServer::Mode::StopHalfway, test::FeedText({k1253, k1254}),
       200, ""},
      {"an error page", FeedServer::Mode::Status, "", 404, "the server answered HTTP 404"},
      {"not a feed", FeedServer::Mode::Serve, "<html>maintenance</html>\n", 200,
       "line 1: the header is not "},
      {"a server that never answers", FeedServer::Mode::NeverAnswer, "", 200, "timed out"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FeedServer server;
    test::TempDir dir;
    const std::string data = dir.path() + "/data";
    fs::create_directories(data);
    const std::string before = test::FeedText({k1252});
    dir.Write("data/results.csv", before);
    server.Set(c.mode, c.body, c.status);
    const test::RunResult r = RunAgainst(server.url(), data);
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> lines = Lines(r.out, "results:");
    ASSERT_EQ(lines.size(), 1u) << r.out;
    EXPECT_EQ(lines[0].rfind("results: refused: " + c.refusal, 0), 0u) << lines[0];
    EXPECT_EQ(test::ReadWholeFile(fs::path(data) / kKeptResultsFile), before);
    EXPECT_EQ(server.requests(), 1);
    // The game went on: the start-up ran and the run ended as a player's quit.
    EXPECT_NE(r.out.find("balance: "), std::string::npos) << r.out;
    for (const auto& entry : fs::directory_iterator(data))
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

TEST(ResultsFeedRunTest, AnAddressThatIsNotAllowedIsRefusedWithoutARequest) {
  struct Case {
    std::string url;
    std::string refusal;
  };
  const Case cases[] = {
      {"http://brimvale.example/draws.csv", "plain http is allowed only to a loopback address"},
      {"http://127.0.0.1.example/draws.csv", "plain http is allowed only to a loopback address"},
      {"ftp://127.0.0.1/draws.csv", "scheme ftp is not https"},
      {"file:///etc/passwd", "scheme file is not https"},
      {"https://user:secret@brimvale.example/draws.csv",
       "the address carries a user name or password"},
      {"draws.csv", "not a web address (no scheme)"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const test::RunResult r = RunAgainst(c.url, dir.path() + "/data");
    EXPECT_EQ(Lines(r.out, "results:"),
              std::vector<std::string>{"results: refused: " + c.refusal + " (" + c.url + ")"})
        << r.out;
  }
  const char* argv[] = {"brimvale", "--results-url", ""};
  Options o;
  std::string error;
  EXPECT_FALSE(ParseCommandLine(3, argv, o, error));
}

}  // namespace
}  // namespace brim
