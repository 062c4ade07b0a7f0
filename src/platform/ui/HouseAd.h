// The layout of the full-screen "house ad" the window shows for an ad of the simulated
// networks: a card in the middle of the canvas with a close button at its top-right
// corner and a wide one at its foot, a skip button above that while the ad allows
// skipping, and where the house banner goes. The renderer draws them and the touch
// input acts on the buttons; both read these rectangles and OnScreen.
#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/ScreenAd.h"
#include "platform/ads/VideoAdNetwork.h"

namespace brim::house_ad {

inline constexpr Rect kCard{60, 220, 600, 840};        // canvas pixels
inline constexpr Rect kCloseCorner{584, 236, 60, 60};  // the "x" inside the card's corner
inline constexpr Rect kCloseWide{160, 940, 400, 88};   // "Close" at the card's foot
inline constexpr Rect kSkip{200, 846, 320, 72};        // "Skip", while the ad allows it
// The house banner is drawn into the active object named kBannerSlot of the scene, if
// any: a scene says where a banner fits (the main menu under its top bar) and a scene
// without a slot (the scanner's camera picture, the blackjack table) keeps it off.
inline constexpr const char* kBannerSlot = "BannerSlot";

// The rectangles above are laid out on a 9:16 canvas; on a taller one the whole ad moves
// down by half the extra height, so it stays in the middle.
inline float Shift(float canvasHeight) { return (canvasHeight - kCanvasHeight) * 0.5f; }
inline Rect Placed(Rect r, float canvasHeight) {
  r.y += Shift(canvasHeight);
  return r;
}

// x, y on the 9:16 canvas.
inline bool OnClose(float x, float y) {
  return kCloseCorner.Contains(x, y) || kCloseWide.Contains(x, y);
}

// The full-screen ad of either network on screen, if any.
inline ScreenAd* OnScreen(const Services& services) {
  if (services.ads)
    if (ScreenAd* ad = services.ads->OnScreen()) return ad;
  return services.videoAds ? services.videoAds->OnScreen() : nullptr;
}

// The house ads: what the game advertises of itself, picked by ScreenAd::HouseAd().
struct Message {
  const char* title;
  const char* text;
};
inline constexpr Message kMessages[] = {
    {"Brimvale", "Draw your lucky numbers on a real ball machine, every day."},
    {"Watch the machine",
     "45 balls, real physics: start a draw and see your six numbers come out."},
    {"Try the ticket check",
     "Scan the QR code on your ticket and see which numbers match the newest draw."},
    {"Blackjack tonight", "Bet your lucky coins against the dealer in the mini-games."},
};
inline constexpr int kMessageCount = static_cast<int>(sizeof kMessages / sizeof kMessages[0]);

inline const Message& MessageFor(int houseAd) {
  const int i = houseAd % kMessageCount;
  return kMessages[i < 0 ? i + kMessageCount : i];
}

// The message of house ad `houseAd`: from the game's copy when it has messages.
inline HouseAdCopy::Message MessageFor(const Services& services, int houseAd) {
  const auto& own = services.houseAds.messages;
  if (own.empty()) {
    const Message& m = MessageFor(houseAd);
    return {m.title, m.text};
  }
  const int n = static_cast<int>(own.size());
  const int i = houseAd % n;
  return own[static_cast<size_t>(i < 0 ? i + n : i)];
}

// `format` with "{s}" replaced by `seconds`.
inline std::string WithSeconds(const std::string& format, int seconds) {
  const size_t at = format.find("{s}");
  if (at == std::string::npos) return format;
  return format.substr(0, at) + std::to_string(seconds) + format.substr(at + 3);
}

}  // namespace brim::house_ad
