// Headless runs driven by a script: the menu's "Watch & Earn" pays through whichever
// network the settings in config/main2.toml leave it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace brim {
namespace {

std::vector<std::string> LinesWith(const std::string& text, const std::string& prefix) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(prefix, 0) == 0) lines.push_back(line);
  return lines;
}

TEST(AdsRunTest, WatchAndEarnPaysFiveEachTimeWithTheFirstNetworkLoadedOrFailing) {
  struct Case {
    const char* name;
    const char* fillRate;  // of the first network
    const char* network;   // the log line every choice must name
  };
  for (const Case c :
       {Case{"first network fills", "1.0", nullptr},
        Case{"first network never fills", "0.0", "AdsManager: second network, reward video"}}) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    dir.Write("assets/config/main2.toml", test::ShippedConfigWith({{"fillRate", c.fillRate}}));
    // Two presses 15 s apart: each ad (at most 6 s) and its cool-down (10 s) are over.
    const std::string script = dir.Write("play.txt",
                                         "200 press IntroEnterButton\n300 press CommonButton7\n"
                                         "1300 press CommonButton7\n2300 print PointText\n");
    const test::RunResult r = test::RunWith(
        {"--headless", "--frames", "2300", "--seed", "7", "--data-dir", dir.path() + "/data",
         "--assets", dir.path() + "/assets", "--script", script, "--now", "2026-05-01T10:00:00"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(LinesWith(r.out, "toast: LuckyPoint"),
              (std::vector<std::string>{"toast: LuckyPoint +5", "toast: LuckyPoint +5"}));
    const std::vector<std::string> balances = LinesWith(r.out, "balance: ");
    ASSERT_GE(balances.size(), 2u);
    EXPECT_EQ(balances.back(), "balance: My Lucky Coin : 10");
    if (c.network) {
      std::istringstream err(r.err);
      int choices = 0;
      for (std::string line; std::getline(err, line);)
        if (line.find("AdsManager: ") != std::string::npos) {
          ++choices;
          EXPECT_NE(line.find(c.network), std::string::npos) << line;
        }
      EXPECT_EQ(choices, 2);
    }
  }
}

// A script's press reaches only what a touch would: nothing under a full-screen ad.
TEST(AdsRunTest, AScriptedPressCannotGoThroughAFullScreenAd) {
  test::TempDir dir;
  // The rewarded video shows from frame 300 until it has played (at most 6 s).
  const std::string script = dir.Write("play.txt",
                                       "200 press IntroEnterButton\n300 press CommonButton7\n"
                                       "320 press CommonButton2\n1000 press CommonButton2\n");
  const test::RunResult r =
      test::RunWith({"--headless", "--frames", "1020", "--seed", "7", "--data-dir",
                     dir.path() + "/data", "--script", script, "--now", "2026-05-01T10:00:00"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(LinesWith(r.out, "toast: LuckyPoint"),
            std::vector<std::string>{"toast: LuckyPoint +5"});
  EXPECT_EQ(LinesWith(r.out, "script: cannot press"),
            std::vector<std::string>{"script: cannot press CommonButton2"})
      << r.out;
  // Refused while the ad played (before its reward); after it the menu takes the press.
  EXPECT_LT(r.out.find("script: cannot press"), r.out.find("toast: LuckyPoint +5")) << r.out;
}

}  // namespace
}  // namespace brim
