// Prints what the ticket scanner shows, one line per ticket read:
//   ticket: round R against R | A 3 11* 19+ 25 33 41 =5th | B …
// listing the games that hold numbers, a main stamp marked "*", a bonus stamp "+" and each
// game's rank (1st … 5th, none); for a round without a result yet
//   ticket: round R waiting for its draw on YYYY-MM-DD | A 3 11 19 25 33 41 | B …
// (no stamps, no ranks; a past round the game has no result for says "without a known
// result" instead); "scanner: stopped" when scanning stops after a failure; and
// once per kept ticket, when its round's result becomes known,
//   prize: round R | A =5th | B =none
// (every game of the ticket with its rank).
#pragma once

#include <ostream>
#include <string>

namespace brim {

class Engine;
struct TicketCheck;

class TicketPrinter {
 public:
  TicketPrinter(Engine& engine, std::ostream& out);

  static std::string Line(const TicketCheck& check);

 private:
  std::ostream& out_;
};

}  // namespace brim
