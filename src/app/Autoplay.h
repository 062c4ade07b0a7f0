// Autoplay: plays complete draws headless the way a person would, by pressing the
// main scene's buttons: start, wait for the result panel, save, then retry for the next
// draw. Prints "draw N: a b c d e f bonus g rate R" after each draw and feeds the
// fairness report. A draw that shows no result for kStallSeconds of game time is reset
// with the in-draw reset button and counted as a fault; after kMaxStallsInARow such
// resets without a result between them the machine is taken as broken and the run stops
// (stalled() is then true).
#pragma once

#include <ostream>

#include "app/FairnessReport.h"
#include "platform/Ref.h"

namespace brim {

class Engine;
class Object;

class Autoplay {
 public:
  static constexpr double kStallSeconds = 600.0;  // game seconds
  static constexpr int kMaxStallsInARow = 3;

  Autoplay(Engine& engine, int draws, std::ostream& out, FairnessReport& report,
           double stallSeconds = kStallSeconds);

  // Call after every frame; true once every draw has been played, or the draws stalled.
  bool AfterFrame();
  bool done() const { return played_ >= draws_ || stalled(); }
  bool stalled() const { return stallsInARow_ >= kMaxStallsInARow; }
  int played() const { return played_; }
  int draws() const { return draws_; }
  double stallSeconds() const { return stallSeconds_; }

 private:
  enum class Phase { WaitForMenu, Drawing };
  bool Press(const char* name);
  void RecordDraw();

  Engine& engine_;
  int draws_;
  std::ostream& out_;
  FairnessReport& report_;
  Phase phase_ = Phase::WaitForMenu;
  double stallSeconds_;
  int played_ = 0;
  int stallsInARow_ = 0;
  double drawStart_ = 0.0;
  Ref<Object> resultPanel_;  // the result panel; its activity says a draw is complete
};

}  // namespace brim
