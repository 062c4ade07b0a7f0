/*
 * Browses the balls by a zero-based position and keeps the shown use mark equal to the shared
 * selection. The paging buttons go through MoveTo, which checks the target before UpdateBallInfo
 * redraws title, counts and mark. SetBall and AutoFilter change the selection itself, and SyncMark
 * compares it with the last mark shown, so changes made elsewhere appear as well. Counts and
 * language come from DataManager; when it or the selection is absent, the step that needs it is
 * skipped with a log line or silently.
 */
#include "numbers/BallSettingList.h"

#include <algorithm>

#include "numbers/BallSetting.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"
#include "services/MobileAdsManager.h"
#include "state/DataManager.h"
#include "state/Overlay.h"

namespace brim {

namespace {
constexpr const char* kFilterToastKor = "낮은 확률 번호가 모두 제외되었습니다.";
constexpr const char* kFilterToastEng = "Low-percentage numbers excluded.";

}  // namespace

// Position 0 is ball 1 and position 44 is ball 45; -1 and 45 give nothing. The wide parameter lets
// callers pass a computed position before it is known to fit.
std::optional<int> BallSettingList::BallAt(int64_t position) {
  if (position < 0 || position >= BallSetting::kMaxBall) return std::nullopt;
  return static_cast<int>(position) + 1;
}

void BallSettingList::Start() {
  if (const DataManager* data = DataManager::instance.Get()) {
    usingMessage = data->ballSetUse;
    usingNotMessage = data->ballSetNoUse;
  } else {
    Log::Warning("BallSettingList found no DataManager; the use lines stay empty");
  }
  // This only warns and leaves the value as set: with 60, next from position 44 asks for 45, which
  // MoveTo refuses.
  if (ballListMax < 1 || ballListMax > BallSetting::kMaxBall)
    Log::Warning("BallSettingList: ballListMax " + std::to_string(ballListMax) +
                 " is outside 1-45; paging stops at the last ball that exists");
  UpdateBallInfo(currentBallNum);
}

void BallSettingList::OnEnable() { SyncMark(); }

void BallSettingList::Update() { SyncMark(); }

void BallSettingList::RemapReferences(const CloneMap& map) {
  ballSetting = map.Map(ballSetting);
  currentBallInfoText = map.Map(currentBallInfoText);
  currentBallChoiceCount5wText = map.Map(currentBallChoiceCount5wText);
  currentBallChoiceCount10wText = map.Map(currentBallChoiceCount10wText);
  toggleUseText = map.Map(toggleUseText);
  toggleUsingMessageText = map.Map(toggleUsingMessageText);
}

void BallSettingList::UpdateBallInfo(int32_t num) {
  const std::optional<int> ball = BallAt(num);
  if (!ball) {
    Log::Warning("BallSettingList: position " + std::to_string(num) +
                 " holds no ball; the browser was not refreshed");
    return;
  }
  const DataManager* data = DataManager::instance.Get();
  if (!data) {
    Log::Warning("BallSettingList found no DataManager; the browser was not refreshed");
    return;
  }
  // The count arrays are indexed by position, the selection by ball number, so position 6 reads
  // counts [6] but flag 7.
  const size_t p = static_cast<size_t>(num);
  const std::string b = std::to_string(*ball);
  SetLabel(currentBallInfoText, data->IsKorean() ? b + "번 공" : "Ball Number " + b);
  SetLabel(currentBallChoiceCount5wText, std::to_string(data->ball_choiceCount_5weeks[p]));
  SetLabel(currentBallChoiceCount10wText, std::to_string(data->ball_choiceCount_10weeks[p]));
  // Title and counts are already written here, so a lacking selection costs only the mark.
  if (const BallSetting* selection = ballSetting.Get()) {
    ShowMark(selection->IsUsed(*ball));
  } else {
    Log::Warning("BallSettingList has no ball selection; the use mark was not shown");
  }
}

// The position is checked before it is stored, so a refused move leaves both currentBallNum and
// the display as they were; the text in what only names the button in the log.
void BallSettingList::MoveTo(int64_t position, const char* what) {
  if (!BallAt(position)) {
    Log::Warning(std::string("BallSettingList: ") + what + " from position " +
                 std::to_string(currentBallNum) + " leads to position " + std::to_string(position) +
                 ", which holds no ball; the browser stays where it is");
    return;
  }
  currentBallNum = static_cast<int32_t>(position);
  UpdateBallInfo(currentBallNum);
}

void BallSettingList::OnClickButtonListPrev() {
  // Widening before the subtraction keeps the smallest int32_t from overflowing. At position 0 the
  // result is 0 again, which simply redraws the first ball.
  MoveTo(std::max<int64_t>(int64_t{currentBallNum} - 1, 0), "previous");
}

void BallSettingList::OnClickButtonListNext() {
  // With ballListMax 45 the highest target is 44, so next on the last ball redraws it.
  MoveTo(std::min<int64_t>(int64_t{currentBallNum} + 1, int64_t{ballListMax} - 1), "next");
}

void BallSettingList::SetBall() {
  BallSetting* selection = ballSetting.Get();
  if (!selection) {
    Log::Warning("BallSettingList has no ball selection; nothing was switched");
    return;
  }
  const std::optional<int> ball = BallAt(currentBallNum);
  if (!ball) {
    Log::Warning("BallSettingList: position " + std::to_string(currentBallNum) +
                 " holds no ball; nothing was switched");
    return;
  }
  // The mark follows the value Invert returns; an empty result leaves it alone.
  if (const std::optional<bool> now = selection->Invert(*ball)) ShowMark(*now);
}

void BallSettingList::AutoFilter() {
  BallSetting* selection = ballSetting.Get();
  const DataManager* data = DataManager::instance.Get();
  if (!selection || !data) {
    Log::Warning(
        "BallSettingList: the filter needs the ball selection and DataManager; nothing "
        "was filtered");
    return;
  }
  for (size_t i = 0; i < data->ball_choiceCount_5weeks.size(); ++i) {
    // Both windows must be zero: a ball with counts 0 and 1 stays in. Index i stands for ball i +
    // 1.
    if (data->ball_choiceCount_5weeks[i] == 0 && data->ball_choiceCount_10weeks[i] == 0)
      selection->TakeOut(static_cast<int>(i) + 1);
  }
  const std::string toast = data->IsKorean() ? kFilterToastKor : kFilterToastEng;
  if (LiveOverlay()) {
    Toast(toast);
  } else {
    Log::Warning("no MobileAdsManager to show the toast \"" + toast + "\"");
  }
  // The shown ball may be among those just taken out, so its mark is brought up to date at once.
  SyncMark();
}

void BallSettingList::ShowMark(bool used) {
  SetLabel(toggleUseText, used ? toggleUsing : toggleNotUsing);
  SetLabel(toggleUsingMessageText, used ? usingMessage : usingNotMessage);
  // Remembering the shown state lets SyncMark tell whether the labels are out of date.
  shownFlag_ = used;
}

void BallSettingList::SyncMark() {
  // Before the first refresh there is no mark to keep in step.
  if (!shownFlag_) return;
  const BallSetting* selection = ballSetting.Get();
  const std::optional<int> ball = BallAt(currentBallNum);
  if (!selection || !ball) return;
  const bool used = selection->BallSet[static_cast<size_t>(*ball)];
  // Comparing first means the labels are written only on a change, although this runs at every
  // Update.
  if (used != *shownFlag_) ShowMark(used);
}

}  // namespace brim
