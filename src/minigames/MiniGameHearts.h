// The mini-game chooser's line about hearts: how many are left today and when the next
// ones come. Hearts are refilled to five at a start-up more than 24 hours after the
// player last left the game, so the next ones come 24 hours after leaving: the line
// names that time for a player leaving now. Written whenever the chooser shows and again
// as the clock moves on.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Text;

class MiniGameHearts : public ComponentOf<MiniGameHearts> {
 public:
  BRIM_COMPONENT(MiniGameHearts)
  Ref<Text> heartsText;      // "Hearts today: 3 of 5" (scene)
  Ref<Text> nextText;        // when the next ones come (scene)
  std::string heartsFormat;  // "{n}": the hearts left (setting, the player's language)
  std::string noneText;      // the line when none is left (setting)
  std::string nextFormat;    // "{time}": the local time 24 h from now, HH:MM (setting)

  static constexpr int kHeartsADay = 5;

  void OnEnable() override { Refresh(); }
  void Update() override { Refresh(); }
  void RemapReferences(const CloneMap& map) override;
  // The hearts the store holds for today (0 when none is stored: the first day).
  int HeartsLeft() const;

 private:
  void Refresh();
};

}  // namespace brim
