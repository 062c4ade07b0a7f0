// The statistics screen of the main scene: a full page opened from the menu's
// "StatisticsButton", over every panel, closed by its own button. From the top: the
// title bar, the window choice, the bars of 1..45 with the chosen number's figures, the
// numbers absent longest, then the sums and the odd/even split against chance. Every
// touch target is at least 84 canvas pixels tall and every text at least 24 (44 and 13
// CSS pixels on a phone 390 CSS pixels wide).
#include <string>

#include "draw/NumberBall.h"
#include "platform/Log.h"
#include "platform/config/Config.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "state/LanguageLabel.h"
#include "stats/StatisticsPanel.h"

namespace brim {

namespace {

constexpr Color kGrid{0.80f, 0.78f, 0.72f, 1};
constexpr Color kChartBack{1, 1, 1, 0.6f};
constexpr Color kBinBar{0.16f, 0.35f, 0.62f, 0.85f};

constexpr float kLeft = 24, kWidth = kCanvasWidth - 48;

void Localize(Text& text, const Config& cfg, const std::string& key) {
  LanguageLabel::Attach(text, cfg, "Statistics." + key);
}

// A section's title, left-aligned.
void Heading(Scene& scene, const Config& cfg, const std::string& name, Object& parent, float y,
             const std::string& key) {
  Text& t = kit::Label(scene, name, &parent, {kLeft, y, kWidth, 32}, "", 26, kPrimary);
  t.align = TextAlign::Left;
  Localize(t, cfg, key);
}

// A chart of a few bins: its background, one bar, count and label per bin, and the chance
// line's picture over them.
BinChart BuildBinChart(Scene& scene, Object& parent, const std::string& prefix, float top,
                       float height, const std::vector<std::string>& labels) {
  BinChart chart;
  // The bars start below the counts' row, so the tallest count stays inside the chart.
  chart.area = {kLeft, kWidth, top + height, height - 30};
  kit::Panel(scene, prefix + "Chart", &parent, {kLeft, top, kWidth, height}, kChartBack);
  const float step = kWidth / static_cast<float>(labels.size());
  for (size_t i = 0; i < labels.size(); ++i) {
    const std::string n = std::to_string(i + 1);
    const float x = kLeft + step * static_cast<float>(i);
    chart.bars.push_back(&kit::Panel(scene, prefix + "Bar" + n, &parent,
                                     {x + step * 0.18f, top + height - 3, step * 0.64f, 3},
                                     kBinBar));
    chart.counts.push_back(
        &kit::Label(scene, prefix + "Count" + n, &parent, {x, top, step, 28}, " ", 24, kInk));
    kit::Label(scene, prefix + "Label" + n, &parent, {x, top + height + 2, step, 28}, labels[i], 24,
               kMuted);
  }
  Object& line =
      kit::Node(scene, prefix + "ChanceLine", &parent, {kLeft, top + 20, kWidth, height - 20});
  RawImage& raw = line.AddComponent<RawImage>();
  raw.color = {0, 0, 0, 0};
  line.AddComponent<CanvasGroup>().blocksTouches = false;
  chart.line = &raw;
  return chart;
}

void ReadTexts(const Config& cfg, StatisticsPanel& panel) {
  const auto both = [&cfg](const std::string& key, std::string& kor, std::string& eng) {
    kit::ReadTextPair(cfg, "Statistics." + key, kor, eng);
  };
  both("caption", panel.captionKor, panel.captionEng);
  both("hint", panel.hintKor, panel.hintEng);
  both("count", panel.countKor, panel.countEng);
  both("last", panel.lastKor, panel.lastEng);
  both("lastNow", panel.lastNowKor, panel.lastNowEng);
  both("never", panel.neverKor, panel.neverEng);
  both("bonus", panel.bonusKor, panel.bonusEng);
  both("rounds", panel.roundsKor, panel.roundsEng);
}

}  // namespace

void BuildStatisticsPanel(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;

  // The menu's way in: the cell after the shop link in the menu's grid.
  Text* menuLabel = nullptr;
  kit::ButtonNode(scene, "StatisticsButton", &parts.sheet, MenuCell(12), kPrimary, "", 26,
                  &menuLabel);
  Localize(*menuLabel, cfg, "menu");

  // The page reaches down to the banner's strip on every screen's shape.
  Object& root = kit::Anchored(
      kit::Panel(scene, "StatisticsUI", &parts.canvas, {0, 0, kCanvasWidth, kScreenBottom}, kSheet),
      Anchor::Stretch);
  StatisticsPanel& panel = root.AddComponent<StatisticsPanel>();
  ReadTexts(cfg, panel);
  panel.windowColor = kPrimary;
  panel.chosenColor = kAccent;
  panel.lineColor = kAccent;

  // The title bar with the way back.
  kit::Panel(scene, "StatisticsHeader", &root, {0, 0, kCanvasWidth, 100}, kHeader);
  Text& title = kit::Label(scene, "StatisticsTitle", &root, {kLeft, 8, 460, 84}, "", 40, kOnDark);
  title.align = TextAlign::Left;
  Localize(title, cfg, "title");
  Text* closeLabel = nullptr;
  Button& close = kit::ButtonNode(scene, "StatisticsCloseButton", &root, {516, 8, 180, 84},
                                  {0.55f, 0.58f, 0.66f, 1}, "", 28, &closeLabel);
  Localize(*closeLabel, cfg, "close");

  // The window choice.
  const char* windowKeys[] = {"windowAll", "window10", "window50", "window100"};
  for (size_t i = 0; i < kStatisticsWindows.size(); ++i) {
    const float w = (kWidth - 3 * 8) / 4;
    const std::string name =
        "StatsWindow" +
        (kStatisticsWindows[i] == 0 ? std::string("All") : std::to_string(kStatisticsWindows[i]));
    Text* label = nullptr;
    Button& b =
        kit::ButtonNode(scene, name, &root, {kLeft + static_cast<float>(i) * (w + 8), 110, w, 84},
                        kPrimary, "", 26, &label);
    Localize(*label, cfg, windowKeys[i]);
    panel.windowButtons[i] = &b.object();
    b.AddListener([ref = Ref<StatisticsPanel>(&panel), i] {
      if (StatisticsPanel* p = ref.Get()) p->ChooseWindow(i);
    });
  }
  panel.caption =
      &kit::Label(scene, "StatsCaption", &root, {kLeft, 198, kWidth, 30}, " ", 24, kMuted);

  // The bars of 1..45 in two rows (1-23, 24-45), twice as wide as one row would be: each
  // column is a button as tall as its row's chart, so a touch anywhere above a number
  // chooses it; the bar inside takes the number's ball colour. Both rows share one scale.
  const float chartTop = 232, rowHeight = 140, rowStep = rowHeight + 34,
              axis = 56;  // room for a three-digit count at 24 px
  const int perRow = (kBallCount + 1) / 2;
  panel.numbersInFirstRow = perRow;
  const float left = kLeft + axis, width = kWidth - axis, step = width / perRow;
  for (size_t row = 0; row < 2; ++row) {
    const float top = chartTop + static_cast<float>(row) * rowStep;
    const std::string suffix = row == 0 ? "" : "2";
    kit::Panel(scene, "StatsNumberChart" + suffix, &root, {kLeft, top, kWidth, rowHeight},
               kChartBack);
    panel.scaleTops[row] = &kit::Label(scene, "StatsScaleTop" + suffix, &root,
                                       {kLeft - 4, top, axis, 28}, " ", 24, kMuted);
    kit::Label(scene, "StatsScaleZero" + suffix, &root, {kLeft - 4, top + rowHeight - 28, axis, 28},
               "0", 24, kMuted);
    kit::Panel(scene, "StatsScaleTopGrid" + suffix, &root, {left, top + 14, width, 1}, kGrid);
    panel.numberRows[row] = {left, width, top + rowHeight - 6, rowHeight - 20};
    Object& expected = kit::Panel(scene, "StatsExpectedLine" + suffix, &root,
                                  {left, top + rowHeight, width, 3}, {0.12f, 0.12f, 0.18f, 0.7f});
    expected.AddComponent<CanvasGroup>().blocksTouches = false;
    panel.expectedLines[row] = &expected;
  }
  for (int n = 1; n <= kBallCount; ++n) {
    const std::string id = std::to_string(n);
    const int row = n > perRow ? 1 : 0, column = (n - 1) % perRow;
    const float x = left + step * static_cast<float>(column);
    const float top = chartTop + static_cast<float>(row) * rowStep;
    Button& column_ =
        kit::ButtonNode(scene, "StatsBar" + id, &root, {x, top, step, rowHeight}, {1, 1, 1, 0});
    panel.numberBars[static_cast<size_t>(n - 1)] =
        &kit::Panel(scene, "StatsBarFill" + id, &column_.object(),
                    {x + 3, top + rowHeight - 9, step - 6, 3}, BallColor(n).value_or(kPrimary));
    column_.AddListener([ref = Ref<StatisticsPanel>(&panel), n] {
      if (StatisticsPanel* p = ref.Get()) p->ChooseNumber(n);
    });
    if (n == 1 || n % 5 == 0)
      kit::Label(scene, "StatsAxis" + id, &root, {x + step / 2 - 20, top + rowHeight + 2, 40, 28},
                 id, 24, kMuted);
  }
  Object& marker =
      kit::Panel(scene, "StatsChosenMarker", &root, {left, chartTop + rowHeight - 4, 16, 6}, kInk);
  marker.AddComponent<CanvasGroup>().blocksTouches = false;
  panel.selectedMarker = &marker;

  // The chosen number's figures, with the way to its neighbours.
  const float detailTop = chartTop + rowStep + rowHeight + 34;
  panel.detailNumber = &kit::Ball(scene, "StatsDetailBall", &root, {kLeft, detailTop + 10, 76, 76},
                                  "StatsDetailNumber", 36);
  const auto detailLine = [&](const std::string& name, float y) {
    Text& t = kit::Label(scene, name, &root, {kLeft + 88, y, 400, 30}, " ", 24, kInk);
    t.align = TextAlign::Left;
    return &t;
  };
  panel.detailCount = detailLine("StatsDetailCount", detailTop);
  panel.detailLast = detailLine("StatsDetailLast", detailTop + 32);
  panel.detailBonus = detailLine("StatsDetailBonus", detailTop + 64);
  Button& previous = kit::ButtonNode(scene, "StatsPreviousNumber", &root,
                                     {520, detailTop + 4, 84, 84}, kPrimary, "<", 36);
  Button& next = kit::ButtonNode(scene, "StatsNextNumber", &root, {612, detailTop + 4, 84, 84},
                                 kPrimary, ">", 36);
  previous.AddListener([ref = Ref<StatisticsPanel>(&panel)] {
    if (StatisticsPanel* p = ref.Get()) p->ChooseNext(-1);
  });
  next.AddListener([ref = Ref<StatisticsPanel>(&panel)] {
    if (StatisticsPanel* p = ref.Get()) p->ChooseNext(1);
  });

  // The numbers absent longest, over every round.
  const float absentTop = detailTop + 100;
  Heading(scene, cfg, "StatsAbsentTitle", root, absentTop, "absentTitle");
  for (size_t i = 0; i < panel.absentNumbers.size(); ++i) {
    const std::string k = std::to_string(i + 1);
    const float x = kLeft + static_cast<float>(i) * 112;
    panel.absentNumbers[i] =
        &kit::Ball(scene, "StatsAbsentBall" + k, &root, {x + 26, absentTop + 36, 60, 60},
                   "StatsAbsentNumber" + k, 28);
    panel.absentRounds[i] = &kit::Label(scene, "StatsAbsentRounds" + k, &root,
                                        {x, absentTop + 98, 112, 28}, " ", 24, kInk);
  }

  // The sums and the odd/even split, bars of the draws against the chance line.
  const float sumsTop = absentTop + 132;
  Heading(scene, cfg, "StatsSumsTitle", root, sumsTop, "sumsTitle");
  // The two bin charts are as tall as a 9:16 screen leaves them above the banner's strip.
  constexpr float kBinChartHeight = 112;
  panel.sums = BuildBinChart(scene, root, "StatsSum", sumsTop + 36, kBinChartHeight,
                             {"~80", "81~", "101~", "121~", "141~", "161~", "181~", "201~"});
  const float oddTop = sumsTop + 36 + kBinChartHeight + 34;
  Heading(scene, cfg, "StatsOddTitle", root, oddTop, "oddTitle");
  panel.oddEven = BuildBinChart(scene, root, "StatsOdd", oddTop + 36, kBinChartHeight,
                                {"0:6", "1:5", "2:4", "3:3", "4:2", "5:1", "6:0"});

  Object* menuObject = scene.FindIncludingInactive("StatisticsButton");
  Button* menuButton = menuObject ? menuObject->GetComponent<Button>() : nullptr;
  if (!menuButton)
    Log::Error("no StatisticsButton with a button; the statistics screen cannot be opened");
  const Ref<Object> page(&root);
  if (menuButton)
    menuButton->AddListener([page] {
      if (Object* p = page.Get()) p->SetActive(true);
    });
  close.AddListener([page] {
    if (Object* p = page.Get()) p->SetActive(false);
  });
  root.SetActive(false);
}

}  // namespace brim
