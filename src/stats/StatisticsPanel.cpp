/*
 * Shows the draw figures as bar charts, a detail text for one chosen number and a list of the
 * longest absent. Refresh computes stats_ for the chosen window and then calls the Show methods,
 * which read only that result and the scene parts. Choosing a window or a change of the draw
 * history runs the whole Refresh; choosing a number redraws just the detail. Both bin charts go
 * through ShowBins, which also paints the chance line into a picture.
 */
#include "stats/StatisticsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/PictureCanvas.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"
#include "state/DrawHistory.h"

namespace brim {

namespace {

constexpr float kStub = 3.0f;        // a bar of 0 still shows as a stub this tall
constexpr int kLineSupersample = 2;  // the chance line's picture has 2 pixels per canvas pixel

bool Korean() {
  const DataManager* data = DataManager::instance.Get();
  return data && data->IsKorean();
}

void SetText(const Ref<Text>& text, const std::string& value) { SetLabel(text, value); }

// Puts the bar of `value` on a scale whose top is `top`, keeping its column.
void SetBar(const Ref<Object>& bar, const ChartArea& area, double value, double top) {
  Object* o = bar.Get();
  RectTransform* rect = o ? o->GetComponent<RectTransform>() : nullptr;
  if (!rect) return;
  // A value of 5 on a scale of 20 fills a quarter of the area's height. `top` must be above 0,
  // which ScaleTop ensures by giving at least 1.
  const float h = std::max(kStub, static_cast<float>(value / top) * area.height);
  // y grows downwards, so the bar's top edge is the baseline less its height. Both y and h must
  // change together for the foot to stay on the baseline.
  rect->rect.y = area.bottom - h;
  rect->rect.h = h;
}

// The top of a chart's scale: the largest value, at least 1, rounded up to a whole count.
double ScaleTop(double largest) { return std::max(1.0, std::ceil(largest)); }

// One counter serves both charts, so no two pictures made here get the same version.
uint64_t NextPictureVersion() {
  static uint64_t version = 0;
  return ++version;
}

}  // namespace

std::string FillIn(std::string text,
                   const std::vector<std::pair<std::string, std::string>>& values) {
  for (const auto& [name, value] : values) {
    const std::string key = "{" + name + "}";
    // The search goes on behind the inserted value, so a value that contains its own key cannot
    // loop forever. Pairs are applied in turn, so a later key found inside an earlier value is
    // replaced as well.
    for (size_t at = text.find(key); at != std::string::npos;
         at = text.find(key, at + value.size()))
      text.replace(at, key.size(), value);
  }
  return text;
}

std::string PercentText(double share) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f %%", share * 100.0);
  return text;
}

// Returns a reference to one of its arguments, so the result must not outlive them.
const std::string& StatisticsPanel::Pick(const std::string& kor, const std::string& eng) const {
  return Korean() ? kor : eng;
}

void StatisticsPanel::OnEnable() { Refresh(); }

void StatisticsPanel::Update() {
  if (DrawHistory::Shared().version() != shownVersion_) Refresh();
}

void StatisticsPanel::ChooseWindow(size_t index) {
  // Refresh uses window_ as an index without a check, so a bad index has to stop here and leave
  // the old choice in place.
  if (index >= kStatisticsWindows.size()) {
    Log::Warning("statistics: no window " + std::to_string(index));
    return;
  }
  window_ = index;
  Refresh();
}

void StatisticsPanel::ChooseNumber(int32_t number) {
  // Keeps chosen_ at 0 (none) or 1 to 45, as ShowDetail uses it to index the figures and the bars.
  if (number < 1 || number > kBallCount) {
    Log::Warning("statistics: no ball " + std::to_string(number));
    return;
  }
  chosen_ = number;
  ShowDetail();
}

void StatisticsPanel::ChooseNext(int32_t step) {
  // With nothing chosen, a step of 1 leads to ball 1 and a step of -1 to ball 45.
  const int32_t from = chosen_ == 0 ? (step > 0 ? 0 : 1) : chosen_;
  // Works on 0 to 44 and wraps at both ends. C++ keeps the sign in a remainder, hence the added
  // kBallCount: from 1 with step -1, -1 becomes 44 and so ball 45; from 45 with step 1, 45 becomes
  // 0 and so ball 1.
  ChooseNumber(((from - 1 + step) % kBallCount + kBallCount) % kBallCount + 1);
}

void StatisticsPanel::Refresh() {
  const DrawHistory& history = DrawHistory::Shared();
  // Remembered so that Update stays idle until the history's version moves on.
  shownVersion_ = history.version();
  stats_ = ComputeStatistics(history.draws(), kStatisticsWindows[window_]);

  for (size_t i = 0; i < windowButtons.size(); ++i)
    if (Object* b = windowButtons[i].Get())
      if (Image* image = b->GetComponent<Image>())
        image->color = i == window_ ? chosenColor : windowColor;
  SetText(caption, stats_.draws == 0 ? std::string(" ")
                                     : FillIn(Pick(captionKor, captionEng),
                                              {{"first", std::to_string(stats_.firstRound)},
                                               {"last", std::to_string(stats_.lastRound)},
                                               {"draws", std::to_string(stats_.draws)}}));
  // These calls read stats_, so they must come after it is computed.
  ShowNumbers();
  ShowDetail();
  ShowAbsent();
  // Both distributions are reduced to pairs of draws and chance, so ShowBins need not know which
  // one it shows.
  std::vector<std::pair<int32_t, double>> bins;
  for (const SumBin& b : stats_.sums) bins.emplace_back(b.draws, b.chance);
  ShowBins(sums, bins);
  bins.clear();
  for (const OddEvenCell& c : stats_.oddEven) bins.emplace_back(c.draws, c.chance);
  ShowBins(oddEven, bins);
}

void StatisticsPanel::ShowNumbers() {
  int32_t most = 0;
  for (const NumberFigures& n : stats_.numbers) most = std::max(most, n.count);
  // The bars and the expected line share one scale. Over 10 draws the expected count is 10 × 6/45,
  // about 1.33; if the most drawn number came 4 times, `top` is 4 and the line sits at a third of
  // the height.
  const double expected = stats_.ExpectedCount();
  const double top = ScaleTop(std::max<double>(most, expected));
  for (size_t i = 0; i < numberBars.size(); ++i)
    SetBar(numberBars[i], numberRows[RowOf(static_cast<int32_t>(i) + 1)], stats_.numbers[i].count,
           top);
  for (size_t row = 0; row < numberRows.size(); ++row) {
    const ChartArea& area = numberRows[row];
    // Half the line's own height is taken off, so its middle and not its upper edge marks the
    // expected count.
    if (Object* line = expectedLines[row].Get())
      if (RectTransform* rect = line->GetComponent<RectTransform>())
        rect->rect.y =
            area.bottom - static_cast<float>(expected / top) * area.height - rect->rect.h / 2;
    SetText(scaleTops[row], std::to_string(static_cast<int64_t>(top)));
  }
}

void StatisticsPanel::ShowDetail() {
  Object* marker = selectedMarker.Get();
  // No number is chosen yet: the count's place shows the hint and the other texts are blanked.
  if (chosen_ == 0) {
    if (marker) marker->SetActive(false);
    SetText(detailNumber, " ");
    SetText(detailCount, Pick(hintKor, hintEng));
    SetText(detailLast, " ");
    SetText(detailBonus, " ");
    return;
  }
  const NumberFigures& n = stats_.Of(chosen_);
  if (marker) {
    marker->SetActive(true);
    RectTransform* rect = marker->GetComponent<RectTransform>();
    const Object* bar = numberBars[static_cast<size_t>(chosen_ - 1)].Get();
    const RectTransform* barRect = bar ? bar->GetComponent<RectTransform>() : nullptr;
    if (rect && barRect) {
      // Centres the marker on the bar's column: a marker 6 wide under a bar at x 100 and 10 wide
      // goes to 102. Its y comes from the row's baseline, so the bar's height does not move it.
      rect->rect.x = barRect->rect.x + (barRect->rect.w - rect->rect.w) / 2;
      rect->rect.y = numberRows[RowOf(chosen_)].bottom + 2;
    }
  }
  SetText(detailNumber, std::to_string(n.number));
  // At least 1, so the share is 0 rather than 0/0 when there are no draws.
  const double draws = std::max(1, stats_.draws);
  SetText(detailCount, FillIn(Pick(countKor, countEng),
                              {{"count", std::to_string(n.count)},
                               {"draws", std::to_string(stats_.draws)},
                               {"share", PercentText(n.count / draws)},
                               {"chance", PercentText(kMainNumbers / double(kBallCount))}}));
  // lastRound covers every known round, not just the window, so a number with a count of 0 can
  // still show when it was last seen.
  if (n.lastRound == 0)
    SetText(detailLast, Pick(neverKor, neverEng));
  else
    SetText(
        detailLast,
        FillIn(n.roundsSince == 0 ? Pick(lastNowKor, lastNowEng) : Pick(lastKor, lastEng),
               {{"round", std::to_string(n.lastRound)}, {"since", std::to_string(n.roundsSince)}}));
  SetText(detailBonus, FillIn(Pick(bonusKor, bonusEng), {{"bonus", std::to_string(n.bonusCount)}}));
}

void StatisticsPanel::ShowAbsent() {
  for (size_t i = 0; i < absentNumbers.size(); ++i) {
    const NumberFigures& n = stats_.Of(stats_.longestAbsent[i]);
    // With no rounds known, longestAbsent still lists 1, 2, 3 and so on, which would look like a
    // result, so blanks are shown instead.
    const bool known = stats_.roundsKnown > 0;
    SetText(absentNumbers[i], known ? std::to_string(n.number) : std::string(" "));
    SetText(absentRounds[i],
            known ? FillIn(Pick(roundsKor, roundsEng), {{"since", std::to_string(n.roundsSince)}})
                  : std::string(" "));
  }
}

void StatisticsPanel::ShowBins(BinChart& chart,
                               const std::vector<std::pair<int32_t, double>>& bins) {
  // The scale has to fit the chance line as well as the bars, since a bin's expected count can
  // exceed every actual count.
  double largest = 0;
  for (const auto& [draws, chance] : bins)
    largest = std::max({largest, double(draws), chance * stats_.draws});
  const double top = ScaleTop(largest);
  for (size_t i = 0; i < bins.size() && i < chart.bars.size(); ++i) {
    SetBar(chart.bars[i], chart.area, bins[i].first, top);
    if (i < chart.counts.size()) {
      SetText(chart.counts[i], std::to_string(bins[i].first));
      // Needs the bar placed first, because the label's y is taken from the bar's new top edge.
      if (Text* count = chart.counts[i].Get())
        if (RectTransform* rect = count->object().GetComponent<RectTransform>()) {
          const Object* bar = chart.bars[i].Get();
          if (const RectTransform* barRect = bar ? bar->GetComponent<RectTransform>() : nullptr) {
            // Above the bar and above the chance line's dot, so neither hides the count.
            const float dot =
                chart.area.bottom -
                static_cast<float>(bins[i].second * stats_.draws / top) * chart.area.height - 7;
            // The smaller y is the higher place. The 7 above the dot's centre clears its radius of
            // 5 by 2 canvas pixels.
            rect->rect.y = std::min(barRect->rect.y, dot) - rect->rect.h;
          }
        }
    }
  }

  // The chance line: the count chance gives each bin, joined from bin to bin, drawn into a
  // picture laid over the chart (its rectangle reaches `pad` above the chart's top, so the
  // dots at the top are not cut).
  RawImage* raw = chart.line.Get();
  if (!raw || bins.empty()) return;
  const Rect place = raw->object().GetComponent<RectTransform>()->rect;
  const int w = static_cast<int>(place.w) * kLineSupersample,
            h = static_cast<int>(place.h) * kLineSupersample;
  if (w <= 0 || h <= 0) return;
  pictures::Canvas canvas(w, h);
  const float s = static_cast<float>(kLineSupersample);
  const float step = chart.area.width / static_cast<float>(bins.size());
  // Turns bin i's chance into picture pixels: measured from the picture's corner, in the middle of
  // the bin's column, then scaled. With the area's left at 40, the picture's at 30 and a step of
  // 50, bin 0 gets x = (40 - 30 + 25) × 2 = 70.
  const auto point = [&](size_t i) {
    const float x = (chart.area.left - place.x + step * (static_cast<float>(i) + 0.5f)) * s;
    const float y = (chart.area.bottom - place.y -
                     static_cast<float>(bins[i].second * stats_.draws / top) * chart.area.height) *
                    s;
    return std::pair<float, float>{x, y};
  };
  const pictures::Rgba ink{lineColor.r, lineColor.g, lineColor.b, lineColor.a};
  const float stroke = 2.0f * s, dot = 5.0f * s;
  // Each segment fills only the box around its two ends, widened by the stroke so the rounded ends
  // are not cut. A single bin gives no segment.
  for (size_t i = 0; i + 1 < bins.size(); ++i) {
    // Plain copies: a lambda may not capture structured bindings before C++20's last fixes.
    const float ax = point(i).first, ay = point(i).second;
    const float bx = point(i + 1).first, by = point(i + 1).second;
    canvas.Fill(std::min(ax, bx) - stroke, std::min(ay, by) - stroke, std::max(ax, bx) + stroke,
                std::max(ay, by) + stroke, ink, [=](float x, float y) {
                  return pictures::InCapsule(x, y, ax, ay, bx, by, stroke);
                });
  }
  const pictures::Rgba white{1, 1, 1, 1};
  // Drawn after all segments, so the dots lie over the joints. The white disc at 0.45 of the
  // radius goes on last and leaves a ring of ink.
  for (size_t i = 0; i < bins.size(); ++i) {
    const float cx = point(i).first, cy = point(i).second;
    canvas.Fill(cx - dot, cy - dot, cx + dot, cy + dot, ink,
                [=](float x, float y) { return pictures::InCircle(x, y, cx, cy, dot); });
    canvas.Fill(cx - dot, cy - dot, cx + dot, cy + dot, white,
                [=](float x, float y) { return pictures::InCircle(x, y, cx, cy, dot * 0.45f); });
  }
  auto picture = std::make_shared<Picture>(canvas.ToPicture());
  // Set before the picture is handed to the chart and the image, so neither receives it without
  // its new version.
  picture->version = NextPictureVersion();
  chart.picture = picture;
  raw->texture = picture;
}

// Each scene reference, including those inside the two charts, is replaced by its mapped one. A
// Ref added to the panel or to BinChart needs a line here.
void StatisticsPanel::RemapReferences(const CloneMap& map) {
  for (auto& r : windowButtons) r = map.Map(r);
  for (auto& r : numberBars) r = map.Map(r);
  for (auto& r : absentNumbers) r = map.Map(r);
  for (auto& r : absentRounds) r = map.Map(r);
  for (Ref<Text>* t : {&caption, &detailNumber, &detailCount, &detailLast, &detailBonus})
    *t = map.Map(*t);
  for (auto& r : scaleTops) r = map.Map(r);
  for (auto& r : expectedLines) r = map.Map(r);
  selectedMarker = map.Map(selectedMarker);
  for (BinChart* chart : {&sums, &oddEven}) {
    for (auto& r : chart->bars) r = map.Map(r);
    for (auto& r : chart->counts) r = map.Map(r);
    chart->line = map.Map(chart->line);
  }
}

}  // namespace brim
