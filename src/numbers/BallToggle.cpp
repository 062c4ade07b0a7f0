/*
 * Keeps one row's mark, message and greying equal to its ball's flag in BallSet. ShowMark is the
 * single place that draws the state, and it records what it drew in shownFlag_. Start draws first,
 * SetBall draws after a click, and SyncMark compares flag and record on enabling and on each
 * update, redrawing only on a difference. Until something has been drawn SyncMark stays idle, so
 * the first enabling does not draw with messages Start has not copied yet.
 */
#include "numbers/BallToggle.h"

#include "numbers/BallSetting.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"

namespace brim {

void BallToggle::Awake() {
  // The Korean form; Start writes the English one for every other language.
  SetLabel(ToggleLabel, std::to_string(toggleNum) + "번 볼 ");
  if (!BallSetting::IsBallNumber(toggleNum))
    Log::Warning("BallToggle on \"" + object().name + "\": toggleNum " + std::to_string(toggleNum) +
                 " is not a ball number 1-45; the row shows no counts and switches nothing");
}

void BallToggle::Start() {
  const DataManager* data = dataManager.Get();
  if (!data) {
    Log::Warning("BallToggle on \"" + object().name +
                 "\" has no DataManager; texts and counts stay empty");
  } else {
    // Both messages must be in place before the ShowMark at the end of Start, which writes one of
    // them into the row.
    usingMessage = data->ballSetUse;
    usingNotMessage = data->ballSetNoUse;
    recent5weeksText = data->recent5WeeksText;
    recent10weeksText = data->recent10WeeksText;
  }
  if (data && !data->IsKorean()) SetLabel(ToggleLabel, "Ball " + std::to_string(toggleNum));
  SetLabel(recent5weeksTitleText, recent5weeksText);
  SetLabel(recent10weeksTitleText, recent10weeksText);

  const std::string n = std::to_string(toggleNum);
  if (data && BallSetting::IsBallNumber(toggleNum)) {
    // The count arrays start at ball 1 while BallSet is indexed by the ball number itself: ball 7
    // reads its counts at 6 and its flag at 7.
    const size_t i = static_cast<size_t>(toggleNum - 1);
    Log::Info(n + " count " + std::to_string(data->ball_choiceCount[i]));
    Log::Info(n + " 5w count " + std::to_string(data->ball_choiceCount_5weeks[i]));
    SetLabel(recent5count, std::to_string(data->ball_choiceCount_5weeks[i]));
    SetLabel(recent10count, std::to_string(data->ball_choiceCount_10weeks[i]));
  }

  // The row shows its ball's real state, also when the browser or the filter took the
  // ball out before the row first started.
  const BallSetting* selection = ballSetting.Get();
  if (selection && BallSetting::IsBallNumber(toggleNum)) {
    ShowMark(selection->BallSet[static_cast<size_t>(toggleNum)]);
  } else {
    // With no selection or no valid number there is no flag to read, so the row appears as in use.
    ShowMark(true);
  }
}

void BallToggle::OnEnable() { SyncMark(); }

void BallToggle::Update() { SyncMark(); }

void BallToggle::RemapReferences(const CloneMap& map) {
  ballSetting = map.Map(ballSetting);
  ToggleLabel = map.Map(ToggleLabel);
  dataManager = map.Map(dataManager);
  recent5weeksTitleText = map.Map(recent5weeksTitleText);
  recent10weeksTitleText = map.Map(recent10weeksTitleText);
  recent5count = map.Map(recent5count);
  recent10count = map.Map(recent10count);
  toggleUseText = map.Map(toggleUseText);
  toggleUsingMessageText = map.Map(toggleUsingMessageText);
}

void BallToggle::SetBall() {
  BallSetting* selection = ballSetting.Get();
  if (!selection) {
    Log::Warning("BallToggle on \"" + object().name +
                 "\" has no ball selection; nothing was switched");
    return;
  }
  if (const std::optional<bool> now = selection->Invert(toggleNum)) ShowMark(*now);
}

void BallToggle::ShowMark(bool used) {
  SetLabel(toggleUseText, used ? toggleUsing : toggleNotUsing);
  SetLabel(toggleUsingMessageText, used ? usingMessage : usingNotMessage);
  shownFlag_ = used;
  if (Button* button = object().GetComponent<Button>())
    button->tint = used ? Color{1, 1, 1, 1} : excludedTint;
  if (CanvasGroup* group = object().GetComponent<CanvasGroup>())
    group->alpha = used ? 1.0f : excludedAlpha;
}

void BallToggle::SyncMark() {
  if (!shownFlag_) return;
  const BallSetting* selection = ballSetting.Get();
  // The range check comes before the index into BallSet, since toggleNum is a public field that
  // may hold any integer.
  if (!selection || !BallSetting::IsBallNumber(toggleNum)) return;
  const bool used = selection->BallSet[static_cast<size_t>(toggleNum)];
  if (used != *shownFlag_) ShowMark(used);
}

}  // namespace brim
