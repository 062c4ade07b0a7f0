// Reading a ticket's QR text: its characters, the decimal fields at fixed places, and
// the prize rank of one game against a draw.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace brim {

// The text as characters (Unicode code points), so that fixed places count characters,
// not bytes. A byte that does not belong to valid UTF-8 counts as one character
// (U+FFFD), so no input can shift the places by more than its own bad bytes.
std::vector<char32_t> TicketCharacters(const std::string& utf8);

// The characters [pos, pos + length) as a decimal integer: optional white space, an
// optional sign, digits, optional white space, nothing else, within 32 bits. False
// (with the reason in `why`) when the text is too short or the field is not such an
// integer.
bool ParseTicketField(const std::vector<char32_t>& text, size_t pos, size_t length, int32_t& out,
                      std::string& why);

// A ticket's QR text in the layout the reader expects: 28 characters it does not read,
// the round in four digits, then five games of a separator and six two-digit numbers
// (games not given as zeros), then `tail`, not read either. For tools and tests.
std::string MakeTicketPayload(int32_t round, const std::vector<std::array<int32_t, 6>>& games,
                              const std::string& tail = "0123456789");

// The games of a ticket, A to E; a game the ticket does not use is six zeros.
using TicketGames = std::array<std::array<int32_t, 6>, 5>;

// Empty when a code's round and games can be a lottery ticket: a round of 1 or more and
// at least one game, each game either unused or six distinct numbers in 1..45;
// otherwise why not, in a short phrase naming the value ("game C: 46 out of 1..45").
std::string CheckTicket(int32_t round, const TicketGames& games);

// A past draw: six main numbers and the bonus.
struct DrawNumbers {
  int32_t round = 0;
  std::array<int32_t, 6> main{};
  int32_t bonus = 0;
};

enum class TicketRank { None, First, Second, Third, Fourth, Fifth };

// The rank of a game's numbers (0 = no number) against the draw: six main numbers 1st,
// five and the bonus 2nd, five 3rd, four 4th, three 5th. A number written twice counts
// once, so a made-up code cannot win by repeating a winning number.
TicketRank RankOf(const std::array<int32_t, 6>& game, const DrawNumbers& draw);
// "1st" … "5th", "none".
const char* RankName(TicketRank rank);

}  // namespace brim
