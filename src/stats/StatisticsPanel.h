// StatisticsPanel: the statistics screen of the main scene. Shows, for the window the
// player chose at the top (every round, or the newest 10, 50 or 100), a bar of each
// number 1..45 in its ball colour with the count chance gives as a line across them,
// the chosen number's figures (a tap on its bar chooses it), the numbers absent longest,
// and the sums of the six numbers and their odd/even split as bars against the chance
// line. Every figure comes from ComputeStatistics over DrawHistory::Shared().
//
// Hooks: OnEnable works the figures out again and fills the screen (the table may have
// grown since the last look); Update does the same when the table changes while shown.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Pictures.h"
#include "platform/Ref.h"
#include "stats/DrawStatistics.h"

namespace brim {

class Object;
class Text;
class Button;
class RawImage;

// A bar chart's place on the canvas: bars grow up from `bottom`, the tallest `height`.
struct ChartArea {
  float left = 0;
  float width = 0;
  float bottom = 0;
  float height = 0;
};

// A chart of a few bins (the sums, the odd/even split): a bar and a count per bin, and
// the chance line drawn into a picture over them.
struct BinChart {
  ChartArea area;
  std::vector<Ref<Object>> bars;
  std::vector<Ref<Text>> counts;
  Ref<RawImage> line;
  std::shared_ptr<Picture> picture;  // the line's pixels, redrawn with the figures
};

class StatisticsPanel : public ComponentOf<StatisticsPanel> {
 public:
  BRIM_COMPONENT(StatisticsPanel)

  // ---- the screen's parts (scene) ----
  std::array<Ref<Object>, kStatisticsWindows.size()> windowButtons;  // in kStatisticsWindows order
  Ref<Text> caption;                                                 // the window's rounds
  // The bars of 1..45 in two rows, each on its own scale line and chance line (the same
  // scale): 1..numbersInFirstRow in the first, the rest in the second.
  std::array<ChartArea, 2> numberRows;
  int32_t numbersInFirstRow = 23;
  std::array<Ref<Object>, kBallCount> numberBars;  // bar of number i + 1 (an Image)
  std::array<Ref<Object>, 2> expectedLines;        // across a row at the count chance gives
  std::array<Ref<Text>, 2> scaleTops;              // the count at the top of a row's scale
  Ref<Object> selectedMarker;                      // under the chosen number's bar
  Ref<Text> detailNumber;                          // the chosen number, on a ball
  Ref<Text> detailCount, detailLast, detailBonus;  // its figures
  std::array<Ref<Text>, 6> absentNumbers;          // on balls, the longest absent first
  std::array<Ref<Text>, 6> absentRounds;           // rounds since each
  BinChart sums;
  BinChart oddEven;

  // ---- texts: "{name}" is replaced by a figure; Kor and Eng by the device language ----
  std::string captionKor, captionEng;  // {first} {last} {draws}
  std::string hintKor, hintEng;        // before a number is chosen
  std::string countKor, countEng;      // {count} {draws} {share} {chance}
  std::string lastKor, lastEng;        // {round} {since}
  std::string lastNowKor, lastNowEng;  // drawn in the newest round: {round}
  std::string neverKor, neverEng;      // never drawn
  std::string bonusKor, bonusEng;      // {bonus}
  std::string roundsKor, roundsEng;    // under an absent number: {since}

  Color windowColor{0.16f, 0.35f, 0.62f, 1};  // a window button
  Color chosenColor{0.90f, 0.45f, 0.20f, 1};  // the window in use
  Color lineColor{0.90f, 0.45f, 0.20f, 1};    // the chance line of the bin charts

  // ---- operations (bound to the buttons) ----
  void ChooseWindow(size_t index);  // index into kStatisticsWindows
  void ChooseNumber(int32_t number);
  void ChooseNext(int32_t step);  // the neighbour of the chosen number, 45 wraps to 1

  const DrawStatistics& figures() const { return stats_; }
  size_t windowIndex() const { return window_; }
  int32_t chosenNumber() const { return chosen_; }

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  // The row of number n's bar (0 or 1).
  size_t RowOf(int32_t n) const { return n > numbersInFirstRow ? 1 : 0; }
  void Refresh();
  void ShowNumbers();
  void ShowDetail();
  void ShowAbsent();
  void ShowBins(BinChart& chart, const std::vector<std::pair<int32_t, double>>& bins);
  const std::string& Pick(const std::string& kor, const std::string& eng) const;

  DrawStatistics stats_;
  size_t window_ = 0;
  int32_t chosen_ = 0;  // 0: none yet
  uint64_t shownVersion_ = 0;
};

// "{name}" in `text` replaced by the values, in order of the pairs.
std::string FillIn(std::string text,
                   const std::vector<std::pair<std::string, std::string>>& values);
// A share as the screens show it: "14.39 %".
std::string PercentText(double share);

}  // namespace brim
