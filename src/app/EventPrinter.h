// Prints what a person would see, one line per event: "toast: TEXT" for every toast
// and "balance: TEXT" whenever the balance label changes.
#pragma once

#include <ostream>
#include <string>

namespace brim {

class Engine;

class EventPrinter {
 public:
  EventPrinter(Engine& engine, std::ostream& out);

 private:
  std::ostream& out_;
  std::string lastBalance_;
  bool balanceShown_ = false;
};

}  // namespace brim
