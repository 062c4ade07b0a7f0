/*
 * Reads one TOML section over settings that already hold values, and checks the clamped, the kept
 * and the logged ones.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Log.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/AdSettings.h"
#include "platform/config/Config.h"

namespace brim {
namespace {

TEST(AdSettingsTest, ReadsASectionClampsSlipsWithALineAndKeepsWhatIsMissing) {
  LogCapture log;
  const auto cfg = Config::Parse(
      "[AdNetwork.first]\nfillRate = 1.5\nshowFailRate = -0.2\nadSeconds = 2.5\nskippable = true\n"
      "rewardAmount = 7\n",
      "test.toml");
  ASSERT_TRUE(cfg);
  AdNetworkSettings s;
  s.loadDelaySeconds = 0.25;  // not in the file: kept
  // The last argument decides whether the reward amount is read: true takes 7 from the section,
  // false further down leaves the built-in amount.
  ReadAdSettings(*cfg, "AdNetwork.first", s, true);
  // Rates are held between 0 and 1, so 1.5 becomes 1 and -0.2 becomes 0, each with a warning
  // quoting the value.
  EXPECT_EQ(s.fillRate, 1.0);
  EXPECT_EQ(s.showFailRate, 0.0);
  EXPECT_EQ(s.adSeconds, 2.5);
  EXPECT_TRUE(s.skippable);
  EXPECT_EQ(s.rewardAmount, 7);
  EXPECT_EQ(s.loadDelaySeconds, 0.25);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AdNetwork.first.fillRate = 1.5"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "AdNetwork.first.showFailRate = -0.2"));

  AdNetworkSettings second;
  ReadAdSettings(*cfg, "AdNetwork.first", second, false);
  EXPECT_EQ(second.rewardAmount,
            AdNetworkSettings{}.rewardAmount);  // the second network reports no amount
}

}  // namespace
}  // namespace brim
