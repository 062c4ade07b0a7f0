/*
 * Turns ticket and prize events into text lines on one output stream. The constructor registers a
 * hook with the engine; when a scene loads, the hook sets callbacks on the teller and the reader
 * it finds, and Line formats the checks that the reader reports.
 */
#include "app/TicketPrinter.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "ticket/BarCodeReader.h"
#include "ticket/PrizeTeller.h"

namespace brim {

TicketPrinter::TicketPrinter(Engine& engine, std::ostream& out) : out_(out) {
  // The hook and the callbacks it sets capture `this`, so the printer and its stream must outlive
  // the last call of them.
  engine.AddSceneLoadedHook([this, &engine](Scene& scene) {
    if (Object* o = engine.FindIncludingInactive("PrizeTeller"))
      if (PrizeTeller* teller = o->GetComponent<PrizeTeller>())
        teller->onTold = [this](const PrizeNews& news) { out_ << PrizeLine(news) << std::endl; };
    Object* holder = scene.Find("BarCodeReader");
    BarCodeReader* reader = holder ? holder->GetComponent<BarCodeReader>() : nullptr;
    if (!reader) return;
    reader->onTicketShown = [this](const TicketCheck& check) { out_ << Line(check) << std::endl; };
    reader->onStopped = [this] { out_ << "scanner: stopped" << std::endl; };
  });
}

std::string TicketPrinter::Line(const TicketCheck& check) {
  std::string line = "ticket: round " + std::to_string(check.round);
  if (check.drawKnown)
    line += " against " + std::to_string(check.comparedWith.round);
  else if (check.drawAhead)
    line += " waiting for its draw" +
            (check.drawDate.empty() ? std::string() : " on " + check.drawDate);
  else
    line += " without a known result";
  for (size_t g = 0; g < check.games.size(); ++g) {
    bool any = false;
    // Index 0 becomes A, 1 becomes B. The game's text is built apart from the line, so a game
    // whose six numbers are all 0 leaves nothing behind.
    std::string game = " | " + std::string(1, static_cast<char>('A' + g));
    for (size_t i = 0; i < 6; ++i) {
      const int32_t x = check.games[g][i];
      if (x == 0) continue;
      any = true;
      game += " " + std::to_string(x);
      if (check.stamps[g][i] == 1) game += "*";
      if (check.stamps[g][i] == 2) game += "+";
    }
    if (any) line += check.drawKnown ? game + " =" + RankName(check.ranks[g]) : game;
  }
  return line;
}

}  // namespace brim
