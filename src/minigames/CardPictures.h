// The 53 pictures of the blackjack deck, drawn by the game itself into Pictures: the
// card back and the 52 faces (rank and suit in two corners, pips, court figures for
// the jack, queen and king; hearts and diamonds red, spades and clubs black).
#pragma once

#include <array>
#include <string>

namespace brim {

class Pictures;

namespace cards {

inline constexpr int kSlots = 53;           // the card back and 52 faces
inline constexpr int kPictureWidth = 150;   // pixels
inline constexpr int kPictureHeight = 210;  // pixels
inline constexpr const char* kBackName = "card_back";

// The sprite names in the deck's configured order: slot 0 the card back, then four runs
// of 13 (spades, hearts, diamonds, clubs), each ace, 2, … 10, jack, queen, king.
const std::array<std::string, kSlots>& SlotNames();

// Draws the pictures that are not in `pictures` yet (once per run).
void DrawAll(Pictures& pictures);

}  // namespace cards
}  // namespace brim
