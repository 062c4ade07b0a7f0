// WonNumbers: the view of the newest past winning draw. Shows the round in its title,
// as `comment` followed by " (", the round and ")", and the six main numbers and the
// bonus, one text each.
//
// Hooks: Start (the first time the view is shown in a visit of its scene) copies the
// draw from LottoRecord.instance and fills the texts; Update fills them again when the
// results feed has brought a newer draw meanwhile.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Text;

class WonNumbers : public ComponentOf<WonNumbers> {
 public:
  BRIM_COMPONENT(WonNumbers)

  int32_t number = 0;                                            // the round shown
  std::vector<int32_t> wonNumbers = std::vector<int32_t>(7, 0);  // six main numbers, then the bonus
  std::string comment = "Congratulation";  // the title's text (scene may set another)
  Ref<Text> commentTitle;                  // the title line (scene)
  std::vector<Ref<Text>> wonNumbersView;   // one text per shown number (scene)

  // Copies the draw and fills the texts. Stops with an error line, showing nothing, when
  // there is no record, fewer than 7 numbers or fewer texts than numbers are configured.
  void ShowWonNumbers();

  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  uint64_t historyVersion_ = 0;
};

}  // namespace brim
