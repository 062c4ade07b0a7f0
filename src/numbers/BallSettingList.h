// BallSettingList: the one-ball browser of the ball selection panel. It shows one
// number at a time with its 5-week and 10-week counts and whether it takes part,
// pages to the previous or next number (stopping at both ends), switches the shown
// number in or out, and runs the automatic filter that takes out every number not
// drawn at all in the recent weeks.
//
// Hooks: Start copies the use / no-use lines from DataManager (which has started
// before: ExecutionOrder -100) and shows position currentBallNum. OnEnable and Update
// keep the use mark in step with the selection, so a switch made by a toggle row or by
// the filter shows here too. The panel starts inactive, so Start runs when it is first
// opened.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class BallSetting;
class Text;

class BallSettingList : public ComponentOf<BallSettingList> {
 public:
  BRIM_COMPONENT(BallSettingList)

  Ref<BallSetting> ballSetting;             // the selection (scene)
  int32_t ballListMax = 45;                 // = 45 // balls in the browser (scene may set)
  int32_t currentBallNum = 0;               // = 0 // zero-based position; the ball is this + 1
  Ref<Text> currentBallInfoText;            // the shown ball's title (scene)
  Ref<Text> currentBallChoiceCount5wText;   // its 5-week count (scene)
  Ref<Text> currentBallChoiceCount10wText;  // its 10-week count (scene)
  Ref<Text> toggleUseText;                  // the use mark (scene)
  Ref<Text> toggleUsingMessageText;         // the line under the mark (scene)
  std::string toggleUsing = "V";            // = "V" // mark for a ball in use
  std::string toggleNotUsing = "X";         // = "X" // mark for a ball taken out
  std::string usingMessage;                 // copied from DataManager.ballSetUse at start
  std::string usingNotMessage;              // copied from DataManager.ballSetNoUse at start

  void OnClickButtonListPrev();
  void OnClickButtonListNext();
  // Switches the shown ball in or out; title and counts stay as they are.
  void SetBall();
  // Takes out every ball drawn 0 times in both the 5-week and the 10-week window, then
  // shows the toast. Never puts a ball back in.
  void AutoFilter();
  // Shows position num (zero-based): title in the current language, counts, mark.
  void UpdateBallInfo(int32_t num);

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  // The ball number at a position, or nothing when the position holds no ball.
  static std::optional<int> BallAt(int64_t position);
  // Moves to a position and refreshes; a position without a ball changes nothing.
  void MoveTo(int64_t position, const char* what);
  void ShowMark(bool used);
  // Shows the mark of the current ball when it no longer matches the selection.
  void SyncMark();

  std::optional<bool> shownFlag_;  // what the mark shows for the current ball
};

}  // namespace brim
