#include <gtest/gtest.h>

#include <string>

#include "platform/ads/AdNetwork.h"

namespace brim {
namespace {

// A headless audit requests ads at every retry: the record keeps a bounded window of
// the latest requests, in order, and the counts by prefix still cover every request.
TEST(AdNetworkTest, ALongRunKeepsTheLatestRequestsAndCountsThemAll) {
  AdNetwork net{"test"};
  constexpr int kAds = 3 * static_cast<int>(AdNetwork::kKeptRequests);
  for (int i = 0; i < kAds; ++i) {
    auto ad = net.CreateInterstitial(i % 2 ? "odd" : "even");
    ad->Load();
    ad->Destroy();
    ASSERT_LE(net.requests().size(), 2 * AdNetwork::kKeptRequests);
  }
  EXPECT_EQ(net.CountRequests("create interstitial"), kAds);
  EXPECT_EQ(net.CountRequests("create interstitial odd"), kAds / 2);
  EXPECT_EQ(net.CountRequests("destroy"), kAds);
  EXPECT_EQ(net.CountRequests("show"), 0);
  ASSERT_GE(net.requests().size(), AdNetwork::kKeptRequests);
  EXPECT_EQ(net.requests().back(), "destroy interstitial odd");
}

}  // namespace
}  // namespace brim
