// Prints what the ticket scanner shows, one line per ticket read:
//   ticket: round R against D | A 3 11* 19+ 25 33 41 =5th | B …
// listing the games that hold numbers, a main stamp marked "*", a bonus stamp "+", each
// game's rank (1st … 5th, none) and D the round compared with; and "scanner: stopped"
// when scanning stops after a failure.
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
