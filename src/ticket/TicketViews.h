// The widgets of a kept ticket as the wallet and the prize card show it: per game a row
// with its letter, six numbers (each a ball that colours itself from its text), a mark
// around every number among the drawn ones (red for a main number, blue for the bonus)
// and the game's rank.
#pragma once

#include <array>
#include <string>

#include "platform/Ref.h"
#include "ticket/TicketWallet.h"

namespace brim {

class Object;
class Text;

struct GameRowView {
  Ref<Object> row;
  Ref<Text> letter;
  std::array<Ref<Text>, 6> numbers;
  std::array<Ref<Object>, 6> marks;  // an Image each: the ring around a ball
  Ref<Text> rank;
};

// The rank texts of one language: 1st … 5th, then no prize.
using RankTexts = std::array<std::string, 6>;
const std::string& RankText(const RankTexts& texts, TicketRank rank);

// Shows `game` on `view`; with `outcome` (its round's result is known) the marks and the
// rank, without it neither.
void ShowGameRow(const GameRowView& view, const WalletGame& game, const GameOutcome* outcome,
                 const RankTexts& ranks);
void HideGameRow(const GameRowView& view);

class Device;
// "YYYY-MM-DD HH:MM" of a UTC instant in the device's local time.
std::string LocalMinuteText(const Device& device, int64_t utcMicros);

}  // namespace brim
