// The layout of the full-screen "house ad" the window shows for an interstitial of the
// simulated ad networks: a card in the middle of the canvas with a close button at
// its top-right corner and a wide one at its foot. The renderer draws it and the
// touch input closes the ad from either button; both read these rectangles.
#pragma once

#include "platform/Math.h"

namespace brim::house_ad {

inline constexpr Rect kCard{60, 220, 600, 840};        // canvas pixels
inline constexpr Rect kCloseCorner{584, 236, 60, 60};  // the "x" inside the card's corner
inline constexpr Rect kCloseWide{160, 940, 400, 88};   // "Close" at the card's foot

inline bool OnClose(float x, float y) {
  return kCloseCorner.Contains(x, y) || kCloseWide.Contains(x, y);
}

}  // namespace brim::house_ad
