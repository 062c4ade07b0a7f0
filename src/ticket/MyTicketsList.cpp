/*
 * Lays the kept tickets out as pages of a fixed set of reusable slots and compares each ticket
 * with the draw of its own round. Reload reads the wallet and works out where each page begins;
 * ShowPage then fills, moves or hides the slots for one page. Update reloads whenever the shared
 * draw history changes version, so a waiting ticket gets its result while the screen is open.
 * Removal takes two steps: AskRemove remembers a ticket id, then RemoveAsked deletes it and
 * reloads, or CancelRemove forgets it.
 */
#include "ticket/MyTicketsList.h"

#include <algorithm>
#include <functional>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/device/Device.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "state/DrawHistory.h"

namespace brim {

// Static, so the choice made in Open outlasts the scene change and is there for Back.
std::string MyTicketsList::returnScene = "main2";

namespace {

std::string Fill(std::string text, const std::string& key, const std::string& value) {
  // The search resumes behind the inserted value, so a value that itself contains the key cannot
  // loop forever.
  for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at + value.size()))
    text.replace(at, key.size(), value);
  return text;
}

void SetShown(const Ref<Object>& o, bool shown) {
  if (Object* object = o.Get()) object->SetActive(shown);
}

// Moves a widget subtree down by `dy` (children sit in canvas coordinates too).
void Shift(Object& o, float dy) {
  if (RectTransform* r = o.GetComponent<RectTransform>()) r->rect.y += dy;
  for (const auto& child : o.children()) Shift(*child, dy);
}

}  // namespace

void MyTicketsList::Open(Engine& engine, const std::string& fromScene) {
  // Coming from this very scene would make Back load it again, so that case falls back to the main
  // scene.
  returnScene = fromScene.empty() || fromScene == "MyTickets" ? "main2" : fromScene;
  engine.LoadScene("MyTickets");
}

void MyTicketsList::Start() { Reload(); }

void MyTicketsList::Update() {
  if (DrawHistory::Shared().version() == historyVersion_) return;
  Reload();
}

void MyTicketsList::Reload() {
  // Recorded on each reload, so Update stays idle until the version moves again.
  historyVersion_ = DrawHistory::Shared().version();
  const PreferenceStore* store = engine().services().store;
  tickets_ = store ? TicketWallet::Load(*store) : std::vector<KeptTicket>{};
  pages_.clear();
  float used = listBottom - listTop;  // forces a first page
  size_t onPage = kSlots;
  for (size_t i = 0; i < tickets_.size(); ++i) {
    const float h = SlotHeight(tickets_[i]);
    // A page ends when its slots run out or the next ticket would not fit. With 900 of space,
    // heights of 400 and a gap of 20, two tickets fit (420 + 400 = 820) and the third (840 + 400)
    // starts a page. A ticket taller than the whole space still gets a page to itself.
    if (onPage == kSlots || used + h > listBottom - listTop) {
      pages_.push_back(i);
      used = 0;
      onPage = 0;
    }
    used += h + gap;
    ++onPage;
  }
  // The page is clamped because a removal can empty the last one: index 2 with two pages left
  // becomes 1.
  ShowPage(std::min(page_, pages_.empty() ? size_t{0} : pages_.size() - 1));
}

float MyTicketsList::SlotHeight(const KeptTicket& t) const {
  return headerHeight + statusHeight +
         rowHeight * static_cast<float>(std::min<size_t>(t.games.size(), 5)) + 12;
}

void MyTicketsList::Place(Slot& slot, float top, float height) {
  if (Object* box = slot.box.Get()) {
    // The shift is relative, so slot.top must match where the box really stands, from the scene's
    // layout onwards.
    Shift(*box, top - slot.top);
    if (RectTransform* r = box->GetComponent<RectTransform>()) r->rect.h = height;
  }
  slot.top = top;
}

void MyTicketsList::ShowPage(size_t page) {
  page_ = page;
  const DrawHistory& history = DrawHistory::Shared();
  const Device* device = engine().services().device;
  // With no tickets, first equals end and every slot below is hidden.
  const size_t first = pages_.empty() ? tickets_.size() : pages_[page];
  const size_t end = page + 1 < pages_.size() ? pages_[page + 1] : tickets_.size();
  float y = listTop;
  for (size_t k = 0; k < kSlots; ++k) {
    Slot& slot = slots[k];
    const size_t i = first + k;
    if (i >= end) {
      SetShown(slot.box, false);
      // An empty id makes AskRemove ignore a hidden slot.
      shownIds_[k].clear();
      continue;
    }
    const KeptTicket& t = tickets_[i];
    shownIds_[k] = t.id;
    const float h = SlotHeight(t);
    Place(slot, y, h);
    y += h + gap;
    SetShown(slot.box, true);
    const std::string date = history.DateOf(t.round);
    SetLabel(slot.title, Fill(Fill(roundLine, "{R}", std::to_string(t.round)), "{D}", date));
    SetLabel(slot.scanned,
             device ? Fill(scannedLine, "{T}", LocalMinuteText(*device, t.scannedUtcMicros)) : "");
    DrawNumbers draw;
    const bool known = FindDraw(history, t.round, draw);
    std::vector<GameOutcome> outcomes;
    if (known) outcomes = Outcomes(t, draw);
    std::string status;
    if (!known) {
      status = Fill(Fill(t.round > history.newestRound() ? waitingLine : unknownLine, "{R}",
                         std::to_string(t.round)),
                    "{D}", date);
    } else {
      TicketRank best = TicketRank::None;
      // A lower rank value is the better prize, so games ranked 5 and 3 give 3; None is kept out
      // of the comparison.
      for (const GameOutcome& o : outcomes)
        if (o.rank != TicketRank::None && (best == TicketRank::None || o.rank < best))
          best = o.rank;
      status = best == TicketRank::None ? noPrizeLine : Fill(wonLine, "{P}", RankText(ranks, best));
    }
    SetLabel(slot.status, status);
    for (size_t g = 0; g < slot.rows.size(); ++g) {
      if (g < t.games.size())
        ShowGameRow(slot.rows[g], t.games[g], known ? &outcomes[g] : nullptr, ranks);
      else
        HideGameRow(slot.rows[g]);
    }
  }
  const size_t pages = std::max<size_t>(pages_.size(), 1);
  SetLabel(pageText, tickets_.empty() ? std::string()
                                      : Fill(Fill(pageLine, "{P}", std::to_string(page_ + 1)),
                                             "{N}", std::to_string(pages)));
  SetShown(prevButton, page_ > 0);
  SetShown(nextButton, page_ + 1 < pages_.size());
  if (Object* empty = emptyText.Get() ? &emptyText.Get()->object() : nullptr)
    empty->SetActive(tickets_.empty());
}

void MyTicketsList::NextPage() {
  if (page_ + 1 < pages_.size()) ShowPage(page_ + 1);
}

void MyTicketsList::PrevPage() {
  if (page_ > 0) ShowPage(page_ - 1);
}

void MyTicketsList::AskRemove(size_t k) {
  if (k >= kSlots || shownIds_[k].empty()) return;
  // The id is kept, not the slot index, because a reload while the question is open may put
  // another ticket in that slot.
  removing_ = shownIds_[k];
  SetShown(removeQuestion, true);
}

void MyTicketsList::RemoveAsked() {
  SetShown(removeQuestion, false);
  PreferenceStore* store = engine().services().store;
  if (removing_.empty() || !store) return;
  if (TicketWallet::Remove(*store, removing_)) Log::Info("my tickets: removed a ticket");
  removing_.clear();
  Reload();
}

void MyTicketsList::CancelRemove() {
  removing_.clear();
  SetShown(removeQuestion, false);
}

void MyTicketsList::Back() { engine().LoadScene(returnScene); }

}  // namespace brim
