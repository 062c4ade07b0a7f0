/*
 * Prints the text of two labels, picked by object name, through one engine observer that captures
 * this printer and so must not run after it is gone.
 */
#include "app/EventPrinter.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"

namespace brim {

EventPrinter::EventPrinter(Engine& engine, std::ostream& out) : out_(out) {
  engine.AddTextObserver([this](const Text& text) {
    const std::string& name = text.object().name;
    if (name == "DebugMessage") {
      out_ << "toast: " << text.text() << std::endl;
    } else if (name == "PointText") {
      // balanceShown_ lets an empty first balance print too.
      if (balanceShown_ && text.text() == lastBalance_) return;
      balanceShown_ = true;
      lastBalance_ = text.text();
      out_ << "balance: " << text.text() << std::endl;
    }
  });
}

}  // namespace brim
