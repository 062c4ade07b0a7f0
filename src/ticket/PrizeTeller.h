// PrizeTeller: tells the player, once per ticket, what a kept ticket won when the result
// of its round becomes known (the results feed brought it, or a start-up found it known):
// in the game a card with the round, every game's numbers with the matched ones marked
// and its rank; when the game is not in front, also a notification through the local
// notifications ("Round 1253: your ticket won 5th prize"). A ticket is marked told in the
// store before it is told, so it is never told again, at the next start or otherwise.
//
// An app-lifetime singleton built with the main scene (a copy brought by a later load
// destroys itself), so the card shows over whichever scene is up.
//
// Hooks: Awake registers; Update tells the news once the history changed and shows the
// next card while the game is in front and no card is up.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "platform/AppSingleton.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "ticket/TicketViews.h"
#include "ticket/TicketWallet.h"

namespace brim {

class Object;
class Text;

class PrizeTeller : public ComponentOf<PrizeTeller>, public AppSingleton<PrizeTeller> {
 public:
  BRIM_COMPONENT(PrizeTeller)

  // The card (scene): a modal root with its texts and rows.
  Ref<Object> card;
  Ref<Text> title, summary;
  std::array<GameRowView, 5> rows;

  // Texts of both languages (scene): {R} the round, {P} the best rank's text.
  struct Texts {
    std::string title, won, noPrize, notifyWon, notifyNoPrize;
    RankTexts ranks;
  };
  Texts kor, eng;

  // Told about every ticket told (the headless run prints it).
  std::function<void(const PrizeNews&)> onTold;

  // Tells the news the history holds now; the card follows in Update.
  void TellNow();
  void CloseCard();
  void OpenMyTickets();
  size_t waiting() const { return queue_.size(); }

  void Awake() override;
  void Update() override;

 private:
  bool Korean() const;
  void ShowNext();

  uint64_t historyVersion_ = 0;
  bool checked_ = false;
  std::deque<PrizeNews> queue_;
};

}  // namespace brim
