// MyTicketsList: the "My Tickets" screen. Lists the kept tickets newest scan first, as
// many as fit on a page (up to three), each with its round and draw date, when it was
// scanned, and per game its numbers as balls; once its round's result is known the
// matched numbers are marked and each game shows its rank, before that a line says
// which round it waits for and when that is drawn. A ticket is removed after a question.
//
// Hooks: Start reads the wallet and shows the first page; Update shows the page again
// when the results feed has brought rounds meanwhile.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "ticket/TicketViews.h"
#include "ticket/TicketWallet.h"

namespace brim {

class Engine;
class Object;
class Text;

class MyTicketsList : public ComponentOf<MyTicketsList> {
 public:
  BRIM_COMPONENT(MyTicketsList)
  static constexpr size_t kSlots = 3;

  // Opens the screen; its way back leads to `fromScene`.
  static void Open(Engine& engine, const std::string& fromScene);
  static std::string returnScene;  // where "Back" leads ("main2" unless opened elsewhere)

  // One ticket's box; built at the top of the list and moved where its page puts it.
  struct Slot {
    Ref<Object> box;
    Ref<Text> title;    // "Round R · drawn D"
    Ref<Text> scanned;  // "scanned …"
    Ref<Text> status;   // waiting, or what the ticket won
    std::array<GameRowView, 5> rows;
    Ref<Object> removeButton;
    float top = 0;  // where the box is now
  };
  std::array<Slot, kSlots> slots;
  float listTop = 130, listBottom = 1090;  // the band the boxes share
  float headerHeight = 96, statusHeight = 40, rowHeight = 60, gap = 14;

  Ref<Text> pageText;
  Ref<Object> prevButton, nextButton;
  Ref<Text> emptyText;
  Ref<Object> removeQuestion;  // the modal question before a removal

  // Texts in the player's language (scene): {R} round, {D} date, {T} time, {P} rank.
  std::string roundLine, scannedLine, waitingLine, unknownLine, wonLine, noPrizeLine, pageLine;
  RankTexts ranks;

  void ShowPage(size_t page);
  void NextPage();
  void PrevPage();
  // Asks whether to remove the ticket of slot `k`; RemoveAsked then removes it.
  void AskRemove(size_t k);
  void RemoveAsked();
  void CancelRemove();
  void Back();

  const std::vector<KeptTicket>& tickets() const { return tickets_; }
  size_t page() const { return page_; }
  size_t pageCount() const { return pages_.size(); }

  void Start() override;
  void Update() override;

 private:
  void Reload();
  float SlotHeight(const KeptTicket& t) const;
  void Place(Slot& slot, float top, float height);

  std::vector<KeptTicket> tickets_;
  std::vector<size_t> pages_;  // index of each page's first ticket
  size_t page_ = 0;
  std::array<std::string, kSlots> shownIds_;
  std::string removing_;
  uint64_t historyVersion_ = 0;
};

}  // namespace brim
