/*
 * Plays blackjack deals on the table of the loaded scene by calling its click handlers, and
 * tallies the results. PlayBlackJackDeals lets the scene start up, bets once, then plays each deal
 * by one rule: hit below 17, otherwise stand. Share and ToText turn the tallies into fractions and
 * printable lines.
 */
#include "app/BlackJackOdds.h"

#include <cstdio>

#include "minigames/BlackJackManager.h"
#include "minigames/PlayerScript.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"

namespace brim {

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kCash = 1000000000;  // never runs out over the deals

// An active hit button is taken to mean that the hand is still being played.
bool Open(const BlackJackManager& table) {
  const Button* hit = table.hitBtn.Get();
  return hit && hit->object().activeSelf();
}

const char* OutcomeName(int o) {
  // The position in this list is the outcome number that also indexes the outcomes tally.
  static const char* names[] = {"none",
                                "all bust",
                                "player bust (dealer wins)",
                                "dealer bust (you win)",
                                "dealer higher (dealer wins)",
                                "player higher (you win)",
                                "push"};
  return o >= 0 && o < 7 ? names[o] : "?";
}

}  // namespace

double BlackJackOdds::Share(int outcome) const {
  return deals && outcome >= 0 && outcome < 7
             ? static_cast<double>(outcomes[static_cast<size_t>(outcome)]) / deals
             : 0.0;
}

std::string BlackJackOdds::ToText() const {
  std::string out;
  char line[160];
  std::snprintf(line, sizeof line,
                "deals %d, bet %d: net %lld points, %.4f points per deal (%.2f %% of the bet)\n",
                deals, bet, static_cast<long long>(net), ReturnPerDeal(),
                100.0 * ReturnPerDeal() / bet);
  out += line;
  // Outcome 0, "none", gets no line but still counts in deals, so the printed shares can add up to
  // less than 100 %.
  for (int o = 1; o < 7; ++o) {
    std::snprintf(line, sizeof line, "  %-28s %7d  %6.2f %%\n", OutcomeName(o),
                  outcomes[static_cast<size_t>(o)], 100.0 * Share(o));
    out += line;
  }
  return out;
}

BlackJackOdds PlayBlackJackDeals(Engine& engine, int deals) {
  BlackJackOdds odds;
  Object* tableObject = engine.FindIncludingInactive("BlackJackManager");
  BlackJackManager* table = tableObject ? tableObject->GetComponent<BlackJackManager>() : nullptr;
  if (!table) {
    Log::Error("no blackjack table in the loaded scene");
    return odds;
  }
  for (int i = 0; i < 40; ++i) engine.RunFrame(kFrame);  // the start-up waits
  PlayerScript* player = table->playerScript.Get();
  if (!player) {
    Log::Error("the blackjack table has no player hand");
    return odds;
  }
  player->money = kCash;
  table->BetClicked10();
  odds.bet = table->pot;
  for (int i = 0; i < deals; ++i) {
    // The net is the change in the player's money over the deal: from 1000 to 1010 adds 10.
    const int before = player->GetMoney();
    table->DealClicked();
    while (Open(*table) && player->handValue < 17) table->HitClicked();
    // The second stand is pressed only if the first left the hand open, before the outcome is
    // read.
    if (Open(*table)) table->StandClicked();
    if (Open(*table)) table->StandClicked();
    odds.net += player->GetMoney() - before;
    ++odds.outcomes[static_cast<size_t>(table->lastOutcome())];
    ++odds.deals;
    engine.RunFrame(kFrame);
  }
  return odds;
}

}  // namespace brim
