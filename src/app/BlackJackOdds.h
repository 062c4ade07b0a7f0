// The blackjack table's economy: many deals played headless on the real table with a
// simple strategy (hit below 17, stand, then call), each with one chip of 10 on the
// table; what each deal paid or charged and how it was settled.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace brim {

class Engine;

struct BlackJackOdds {
  int deals = 0;
  int bet = 10;
  int64_t net = 0;                // cash change over all deals, points
  std::array<int, 7> outcomes{};  // by BlackJackManager::Outcome (None unused)

  double ReturnPerDeal() const { return deals ? static_cast<double>(net) / deals : 0.0; }
  double Share(int outcome) const;
  std::string ToText() const;
};

// Plays `deals` deals on the "BlackJack" scene that `engine` has loaded (its start-up
// wait is run first). The player's cash is set high enough never to run out; one frame
// runs after each deal. Empty figures (and a log line) if the scene has no table.
BlackJackOdds PlayBlackJackDeals(Engine& engine, int deals);

}  // namespace brim
