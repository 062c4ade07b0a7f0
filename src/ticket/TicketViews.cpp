/*
 * Fills the row widgets that the prize card and the ticket list share. A row is shown with or
 * without an outcome, and each call sets its texts and mark visibility anew, so a row can be
 * reused for another ticket without leftovers.
 */
#include "ticket/TicketViews.h"

#include "platform/Object.h"
#include "platform/device/Device.h"
#include "platform/ui/Widgets.h"
#include "state/StoredInstant.h"

namespace brim {

namespace {
constexpr Color kMainMark{0.86f, 0.12f, 0.14f, 1};
constexpr Color kBonusMark{0.12f, 0.36f, 0.86f, 1};

void SetShown(const Ref<Object>& o, bool shown) {
  if (Object* object = o.Get()) object->SetActive(shown);
}
}  // namespace

const std::string& RankText(const RankTexts& texts, TicketRank rank) {
  // None is 0 in the enum but its text comes last: First (1) reads index 0, Fifth (5) reads index
  // 4, None reads index 5.
  return rank == TicketRank::None ? texts[5] : texts[static_cast<size_t>(rank) - 1];
}

void ShowGameRow(const GameRowView& view, const WalletGame& game, const GameOutcome* outcome,
                 const RankTexts& ranks) {
  SetShown(view.row, true);
  SetLabel(view.letter, std::string(1, game.letter));
  for (size_t i = 0; i < 6; ++i) {
    SetLabel(view.numbers[i], game.numbers[i] > 0 ? std::to_string(game.numbers[i]) : " ");
    const int mark = outcome ? outcome->marks[i] : 0;
    SetShown(view.marks[i], mark != 0);
    if (Object* m = view.marks[i].Get())
      if (Image* image = m->GetComponent<Image>())
        image->color = mark == 2 ? kBonusMark : kMainMark;
  }
  SetLabel(view.rank, outcome ? RankText(ranks, outcome->rank) : std::string());
}

void HideGameRow(const GameRowView& view) { SetShown(view.row, false); }

std::string LocalMinuteText(const Device& device, int64_t utcMicros) {
  const auto local = LocalDateTime::FromLocalUnixMicros(LocalMicros(device, utcMicros));
  if (!local) return "";
  // Sixteen characters end after the minutes, which drops the seconds.
  return FormatLocalDateTime(*local).substr(0, 16);
}

}  // namespace brim
