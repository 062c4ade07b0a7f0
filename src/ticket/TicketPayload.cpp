/*
 * Converts between a ticket's QR text and its numbers, and judges those numbers. A reader first
 * turns the bytes into characters, then picks decimal fields at fixed character positions, and can
 * check the resulting round and games for plausibility before ranking a game against a draw. The
 * functions share no state; failures come back as a false result or a phrase giving the reason,
 * not as exceptions of their own.
 */
#include "ticket/TicketPayload.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace brim {

// The lead byte gives the sequence length and its payload bits, and each continuation byte adds
// six more. A length of 0 marks a byte that cannot start a sequence.
std::vector<char32_t> TicketCharacters(const std::string& utf8) {
  std::vector<char32_t> out;
  out.reserve(utf8.size());
  const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
  const size_t n = utf8.size();
  for (size_t i = 0; i < n;) {
    const unsigned char c = s[i];
    size_t len = 0;
    char32_t cp = 0;
    if (c < 0x80) {
      len = 1;
      cp = c;
    } else if ((c & 0xE0) == 0xC0) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      len = 4;
      cp = c & 0x07;
    }
    bool ok = len > 0 && i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Advancing by a single byte lets the following bytes be read afresh: E2 41 42 becomes U+FFFD,
    // A, B instead of swallowing the two letters.
    if (!ok) {
      out.push_back(U'\uFFFD');
      ++i;
      continue;
    }
    out.push_back(cp);
    i += len;
  }
  return out;
}

namespace {
bool IsSpace(char32_t c) { return c == U' ' || (c >= U'\t' && c <= U'\r'); }
}  // namespace

bool ParseTicketField(const std::vector<char32_t>& text, size_t pos, size_t length, int32_t& out,
                      std::string& why) {
  // Testing pos first keeps the unsigned subtraction from wrapping, and subtracting avoids an
  // overflow in pos + length.
  if (pos > text.size() || text.size() - pos < length) {
    why = "the code has " + std::to_string(text.size()) + " characters, too short for characters " +
          std::to_string(pos) + " to " + std::to_string(pos + length - 1);
    return false;
  }
  const size_t end = pos + length;
  size_t i = pos;
  while (i < end && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < end && (text[i] == U'+' || text[i] == U'-')) negative = text[i++] == U'-';
  int64_t value = 0;
  size_t digits = 0;
  for (; i < end && text[i] >= U'0' && text[i] <= U'9'; ++i, ++digits) {
    value = value * 10 + static_cast<int64_t>(text[i] - U'0');
    // Stops long before 64 bits could overflow. The digit at i stays unconsumed, so the i != end
    // test below rejects the field. 2147483648 itself passes this point because with a minus sign
    // it still fits 32 bits.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) break;
  }
  while (i < end && IsSpace(text[i])) ++i;
  const int64_t signedValue = negative ? -value : value;
  if (digits == 0 || i != end || signedValue > std::numeric_limits<int32_t>::max() ||
      signedValue < std::numeric_limits<int32_t>::min()) {
    why = "characters " + std::to_string(pos) + " to " + std::to_string(end - 1) +
          " are not a decimal number";
    return false;
  }
  out = static_cast<int32_t>(signedValue);
  return true;
}

// Counting from 0, the round fills characters 28 to 31 and each game takes 13 characters from 32
// on, so game C has its separator at 58 and its numbers from 59. Rounds are cut to four digits
// (12345 gives 2345) and games after the fifth are ignored.
std::string MakeTicketPayload(int32_t round, const std::vector<std::array<int32_t, 6>>& games,
                              const std::string& tail) {
  std::string text = "https://ticket.example/?v=0:";  // 28 characters
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d", static_cast<int>(round % 10000));
  text += buf;
  for (size_t g = 0; g < 5; ++g) {
    text += g < games.size() ? 'm' : 'q';
    for (size_t i = 0; i < 6; ++i) {
      std::snprintf(buf, sizeof buf, "%02d",
                    g < games.size() ? static_cast<int>(games[g][i] % 100) : 0);
      text += buf;
    }
  }
  return text + tail;
}

std::string CheckTicket(int32_t round, const TicketGames& games) {
  if (round < 1) return "round " + std::to_string(round) + " is not a draw round";
  bool any = false;
  for (size_t g = 0; g < games.size(); ++g) {
    const std::array<int32_t, 6>& game = games[g];
    const std::string name = std::string("game ") + static_cast<char>('A' + g);
    // Six zeros mean an unused game, while one to five zeros mean an incomplete one: 1 2 3 4 5 0
    // is reported as having 5 numbers.
    const auto zeros = std::count(game.begin(), game.end(), 0);
    if (zeros == 6) continue;
    if (zeros > 0) return name + " has " + std::to_string(6 - zeros) + " numbers, not 6";
    for (size_t i = 0; i < game.size(); ++i) {
      if (game[i] < 1 || game[i] > 45)
        return name + ": " + std::to_string(game[i]) + " out of 1..45";
      // Searches just the numbers before position i, so a repeat is reported at its second
      // occurrence.
      if (std::find(game.begin(), game.begin() + static_cast<std::ptrdiff_t>(i), game[i]) !=
          game.begin() + static_cast<std::ptrdiff_t>(i))
        return name + ": " + std::to_string(game[i]) + " twice";
    }
    any = true;
  }
  return any ? std::string() : "no game on the ticket";
}

// Sorting a copy puts equal numbers side by side, so comparing with the left neighbour is enough
// to skip repeats. For the draw 3 11 19 27 35 42 with bonus 8, the game 3 8 11 19 27 35 counts
// five main numbers plus the bonus and ranks Second. The bonus makes no difference with any other
// count.
TicketRank RankOf(const std::array<int32_t, 6>& game, const DrawNumbers& draw) {
  std::array<int32_t, 6> numbers = game;
  std::sort(numbers.begin(), numbers.end());
  int main = 0;
  bool bonus = false;
  for (size_t i = 0; i < numbers.size(); ++i) {
    const int32_t x = numbers[i];
    if (x == 0 || (i > 0 && numbers[i - 1] == x)) continue;
    if (std::find(draw.main.begin(), draw.main.end(), x) != draw.main.end())
      ++main;
    else if (x == draw.bonus)
      bonus = true;
  }
  if (main == 6) return TicketRank::First;
  if (main == 5) return bonus ? TicketRank::Second : TicketRank::Third;
  if (main == 4) return TicketRank::Fourth;
  if (main == 3) return TicketRank::Fifth;
  return TicketRank::None;
}

const char* RankName(TicketRank rank) {
  switch (rank) {
    case TicketRank::First:
      return "1st";
    case TicketRank::Second:
      return "2nd";
    case TicketRank::Third:
      return "3rd";
    case TicketRank::Fourth:
      return "4th";
    case TicketRank::Fifth:
      return "5th";
    case TicketRank::None:
      break;
  }
  return "none";
}

}  // namespace brim
