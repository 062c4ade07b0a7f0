// The reward button's cool-down, the same in MobileAdsManager and AdsManager (each for
// its own button): after a reward the button takes no press for (rewardButtonCountMax +
// 1) / 60 seconds of real time (rewardButtonCountMax counts frames of 1/60 s: 600 is 10 s)
// while its cover shows the whole seconds left and a ring that empties with them. Real time, so
// neither the time scale nor the frame rate (a page may draw 12 frames a second) changes how long
// it lasts. M is the manager, with the fields of that name.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"

namespace brim::reward_button {

inline constexpr double kFramesPerSecond = 60.0;

// "N s" (or the format's "{s}" replaced by N) for the seconds left.
inline std::string SecondsText(const std::string& format, int seconds) {
  const std::string n = std::to_string(seconds);
  const size_t at = format.find("{s}");
  return at == std::string::npos ? n + " s" : format.substr(0, at) + n + format.substr(at + 3);
}

// Shows the manager's state on its widgets: the cover and the button's interactable.
template <class M>
void Show(M& m) {
  if (Button* b = m.rewardButton.Get()) b->interactable = m.rewardButtonAvailable;
  if (Object* cover = m.rewardButtonCoolDownImg.Get()) cover->SetActive(!m.rewardButtonAvailable);
}

template <class M>
double Now(const M& m) {
  return m.attached() ? m.engine().time().unscaledTime : 0.0;
}

// The count (frames of 1/60 s left) and the cover's seconds, from the real time left.
template <class M>
void ShowLeft(M& m) {
  const double left = std::max(0.0, m.rewardButtonReadyAt - Now(m));
  m.rewardButtonCount =
      std::max(0, static_cast<int>(std::ceil(left * kFramesPerSecond - 1e-6)) - 1);
  // The extra frame of the count is not a second of its own: 601 frames read "10 s".
  const int seconds = static_cast<int>(std::ceil(left - 1.0 / kFramesPerSecond - 1e-6));
  SetLabel(m.rewardButtonCountText, SecondsText(m.secondsFormat, std::max(1, seconds)));
  if (Image* ring = m.rewardButtonCoolDownRing.Get()) {
    const double total = (std::max(0, m.rewardButtonCountMax) + 1) / kFramesPerSecond;
    ring->fillAmount = static_cast<float>(std::clamp(left / total, 0.0, 1.0));
  }
}

template <class M>
void CoolDown(M& m) {
  m.rewardButtonAvailable = false;
  m.rewardButtonReadyAt = Now(m) + (std::max(0, m.rewardButtonCountMax) + 1) / kFramesPerSecond;
  ShowLeft(m);
  Show(m);
}

// Once per frame while the button cools down.
template <class M>
void Frame(M& m) {
  if (m.rewardButtonAvailable) return;
  if (Now(m) < m.rewardButtonReadyAt - 1e-6) {
    ShowLeft(m);
    return;
  }
  m.rewardButtonCount = 0;
  m.rewardButtonAvailable = true;
  Show(m);
}

// A later scene load brings its own menu: the live manager takes over that load's
// button, cover and count text from its copy, in the state it is in.
template <class M>
void Adopt(M& live, const M& copy) {
  live.rewardButton = copy.rewardButton;
  live.rewardButtonCoolDownImg = copy.rewardButtonCoolDownImg;
  live.rewardButtonCountText = copy.rewardButtonCountText;
  live.rewardButtonCoolDownRing = copy.rewardButtonCoolDownRing;
  live.secondsFormat = copy.secondsFormat;
  if (!live.rewardButtonAvailable) ShowLeft(live);
  Show(live);
}

}  // namespace brim::reward_button
