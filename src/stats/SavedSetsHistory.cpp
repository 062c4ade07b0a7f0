/*
 * Lists the valid saved sets with their results over the past draws. Refresh does all the work: it
 * reads each slot's text from the store, parses it with ParseSet, ranks it with HistoryOf and
 * fills the next free row. OnEnable calls it on showing, and Update calls it again when the
 * version of the shared draw history differs from the one last shown.
 */
#include "stats/SavedSetsHistory.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "numbers/NumbersManager.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"
#include "state/DrawHistory.h"
#include "stats/DrawStatistics.h"
#include "stats/StatisticsPanel.h"

namespace brim {

namespace {

// Without a DataManager the texts fall back to English.
bool Korean() {
  const DataManager* data = DataManager::instance.Get();
  return data && data->IsKorean();
}

}  // namespace

std::optional<std::array<int32_t, 6>> SavedSetsHistory::ParseSet(const std::string& text) {
  std::istringstream in(text);
  std::array<int32_t, 6> set{};
  std::string word;
  size_t count = 0;
  while (in >> word) {
    int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The end check refuses words such as "12a", which from_chars would otherwise read as 12. The
    // count check refuses a seventh word before it could be written past the end of `set`.
    if (error != std::errc() || end != word.data() + word.size() || value < 1 ||
        value > kBallCount || count == set.size())
      return std::nullopt;
    if (std::find(set.begin(), set.begin() + static_cast<std::ptrdiff_t>(count), value) !=
        set.begin() + static_cast<std::ptrdiff_t>(count))
      return std::nullopt;
    set[count++] = value;
  }
  if (count != set.size()) return std::nullopt;
  return set;
}

void SavedSetsHistory::OnEnable() { Refresh(); }

void SavedSetsHistory::Update() {
  // Only the draw table is watched; a changed slot shows at the next Refresh.
  if (DrawHistory::Shared().version() != shownVersion_) Refresh();
}

void SavedSetsHistory::Refresh() {
  const DrawHistory& history = DrawHistory::Shared();
  shownVersion_ = history.version();
  const bool kor = Korean();
  const auto& draws = history.draws();
  if (draws.empty())
    SetLabel(caption, " ");
  else
    SetLabel(caption,
             FillIn(kor ? captionKor : captionEng, {{"draws", std::to_string(draws.size())},
                                                    {"first", std::to_string(draws.front().round)},
                                                    {"last", std::to_string(draws.back().round)}}));
  const PreferenceStore& store = *engine().services().store;
  size_t row = 0;
  for (int32_t slot = 1; slot <= NumbersManager::kSlots && row < kRows; ++slot) {
    const std::string text = store.GetString(NumbersManager::SlotKey(slot), "");
    const auto set = ParseSet(text);
    // An empty or unreadable slot uses up no row. With only slots 1 and 4 filled, they show in
    // rows 0 and 1, labelled 1 and 4.
    if (!set) continue;
    const SetHistory h = HistoryOf(*set, draws);
    SetLabel(slotLabels[row], std::to_string(slot));
    SetLabel(sets[row], text);
    std::vector<std::pair<std::string, std::string>> counts;
    for (size_t r = 0; r < h.ranks.size(); ++r)
      counts.emplace_back(std::to_string(r + 1), std::to_string(h.ranks[r]));
    SetLabel(ranks[row], FillIn(kor ? ranksKor : ranksEng, counts));
    // This index has a meaning only after a win. Without one, the text below takes the no-win
    // branch and never looks at it.
    const size_t rank = static_cast<size_t>(h.lastWinRank) - static_cast<size_t>(TicketRank::First);
    SetLabel(lastWins[row],
             h.lastWinRound == 0
                 ? (kor ? noWinKor : noWinEng)
                 : FillIn(kor ? lastKor : lastEng,
                          {{"round", std::to_string(h.lastWinRound)},
                           {"rank", rank < 5 ? (kor ? rankNamesKor : rankNamesEng)[rank]
                                             : std::string()}}));
    if (Object* o = rows[row].Get()) o->SetActive(true);
    ++row;
  }
  if (Object* o = empty.Get()) o->SetActive(row == 0);
  // Hides the rows left over, which an earlier Refresh may have filled.
  for (; row < kRows; ++row)
    if (Object* o = rows[row].Get()) o->SetActive(false);
}

// Passes each scene reference through the map. A new Ref member must be added here too, or it
// keeps its old target; the texts need no mapping.
void SavedSetsHistory::RemapReferences(const CloneMap& map) {
  for (auto& r : rows) r = map.Map(r);
  for (auto* list : {&slotLabels, &sets, &ranks, &lastWins})
    for (auto& r : *list) r = map.Map(r);
  caption = map.Map(caption);
  empty = map.Map(empty);
}

}  // namespace brim
