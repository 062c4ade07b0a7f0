// BallToggle: one row of the ball selection panel for the ball toggleNum, with the
// ball's 5-week and 10-week counts and its own in / out switch.
//
// Hooks: Awake writes the row's label (the Korean form, "n번 볼 "); Start writes the
// English form ("Ball n") when the language is not Korean, copies the line texts and count titles
// from DataManager (started before: ExecutionOrder -100), shows the counts, writes two
// diagnostic log lines and shows the mark of the ball's flag. OnEnable and Update keep
// the mark in step with the selection, so a switch made by the browser or by the
// filter shows here too. The panel starts inactive, so both run when it is first opened.
// A row whose ball is out is greyed: its button's tint turns grey and, when the row's
// object has a CanvasGroup, the whole row fades to excludedAlpha.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace brim {

class BallSetting;
class DataManager;
class Text;

class BallToggle : public ComponentOf<BallToggle> {
 public:
  BRIM_COMPONENT(BallToggle)

  Ref<BallSetting> ballSetting;                // the selection (scene)
  Ref<Text> ToggleLabel;                       // the row's label (scene)
  Ref<DataManager> dataManager;                // source of the counts (scene)
  int32_t toggleNum = 0;                       // the ball of this row, 1 … 45 (scene)
  Ref<Text> recent5weeksTitleText;             // title of the 5-week count (scene)
  Ref<Text> recent10weeksTitleText;            // title of the 10-week count (scene)
  Ref<Text> recent5count;                      // the 5-week count (scene)
  Ref<Text> recent10count;                     // the 10-week count (scene)
  Ref<Text> toggleUseText;                     // the use mark (scene)
  Ref<Text> toggleUsingMessageText;            // the line under the mark (scene)
  std::string toggleUsing = "V";               // = "V" // mark for a ball in use
  std::string toggleNotUsing = "X";            // = "X" // mark for a ball taken out
  std::string usingMessage;                    // copied from DataManager.ballSetUse at start
  std::string usingNotMessage;                 // copied from DataManager.ballSetNoUse at start
  std::string recent5weeksText;                // copied from DataManager.recent5WeeksText at start
  std::string recent10weeksText;               // copied from DataManager.recent10WeeksText at start
  float excludedAlpha = 0.4f;                  // = 0.4 // the row's fade while its ball is out
  Color excludedTint{0.72f, 0.72f, 0.74f, 1};  // the row's button tint while its ball is out

  // Switches this row's ball in or out.
  void SetBall();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void ShowMark(bool used);
  void SyncMark();

  std::optional<bool> shownFlag_;  // what the mark shows
};

}  // namespace brim
