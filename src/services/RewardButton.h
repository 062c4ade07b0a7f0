// The reward button's cool-down, the same in MobileAdsManager and AdsManager (each for
// its own button): after a reward the button takes no press for rewardButtonCountMax + 1
// frames while its cover shows the frames left. Counted in frames, not seconds, so the
// time scale does not change it. M is the manager, with the fields of that name.
#pragma once

#include <string>

#include "platform/Object.h"
#include "platform/ui/Widgets.h"

namespace brim::reward_button {

// Shows the manager's state on its widgets: the cover and the button's interactable.
template <class M>
void Show(M& m) {
  if (Button* b = m.rewardButton.Get()) b->interactable = m.rewardButtonAvailable;
  if (Object* cover = m.rewardButtonCoolDownImg.Get()) cover->SetActive(!m.rewardButtonAvailable);
}

template <class M>
void CoolDown(M& m) {
  m.rewardButtonAvailable = false;
  m.rewardButtonCount = m.rewardButtonCountMax;
  Show(m);
}

// Once per frame while the button cools down.
template <class M>
void Frame(M& m) {
  if (m.rewardButtonAvailable) return;
  if (m.rewardButtonCount > 0) {
    --m.rewardButtonCount;
    SetLabel(m.rewardButtonCountText, std::to_string(m.rewardButtonCount));
    return;
  }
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
  if (!live.rewardButtonAvailable)
    SetLabel(live.rewardButtonCountText, std::to_string(live.rewardButtonCount));
  Show(live);
}

}  // namespace brim::reward_button
