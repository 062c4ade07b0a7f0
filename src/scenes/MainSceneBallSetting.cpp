// The ball selection panel of the main scene: the selection object "BallSetting" that
// the ball machine reads, and the panel "BallSettingUI" (hidden until the menu's
// "Choose Numbers" button opens it) with the one-ball browser on top and a grid of 45
// toggle cells, 5 columns by 9 rows, below it.
#include <string>

#include "numbers/BallSetting.h"
#include "numbers/BallSettingList.h"
#include "numbers/BallToggle.h"
#include "numbers/Button_BallSetting.h"
#include "platform/Log.h"
#include "platform/config/Config.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "state/DataManager.h"
#include "state/LanguageLabel.h"

namespace brim {

namespace {

constexpr Color kBrowserBox{1.0f, 1.0f, 1.0f, 1};
constexpr Color kGridBox{0.92f, 0.89f, 0.82f, 1};
constexpr Color kCell{1.0f, 0.99f, 0.96f, 1};

// The grid of toggle cells: 5 columns of 128 x 84 cells (a finger's size) with gaps of
// 8 and 3, filling the canvas width between 24-pixel margins (5 * 128 + 4 * 8 = 672)
// and the height between the legend and the foot of the screen.
constexpr int kColumns = 5;
constexpr float kMargin = 24.0f;
constexpr float kCellWidth = 128.0f;
constexpr float kCellHeight = kTouch;
constexpr float kColumnGap = 8.0f;
constexpr float kRowGap = 3.0f;
constexpr float kGridPadding = 5.0f;
constexpr int kRows = (45 + kColumns - 1) / kColumns;
constexpr float kGridHeight = kRows * kCellHeight + (kRows - 1) * kRowGap + 2 * kGridPadding;
constexpr float kGridTop = kScreenBottom - kGridHeight;
// The two counts of a cell: the last 5 weeks in ink, the last 10 in blue, as the legend
// above the grid says.
constexpr Color kCount10 = kPrimary;

Text& Aligned(Text& text, TextAlign align) {
  text.align = align;
  return text;
}

// A fixed panel text in both languages, from the [BallSetting] table.
void Localise(Text& text, const Config& cfg, const std::string& key) {
  LanguageLabel::Attach(text, cfg, "BallSetting." + key);
}

void LocaliseFromTexts(Text& text, const Config& cfg, const std::string& key) {
  LanguageLabel::Attach(text, cfg, "texts." + key);
}

void BuildBrowser(Scene& scene, const Config& cfg, Object& panel, BallSetting& selection) {
  // The ball's lines on top, then a row of buttons: previous, use or skip, the filter, next.
  const Rect box{kMargin, 100, 672, 256};
  // On a taller screen the browser, the legend and the grid keep together in the middle.
  Object& browser =
      kit::Anchored(kit::Panel(scene, "BallListBrowser", &panel, box, kBrowserBox), Anchor::Center);
  BallSettingList& list = browser.AddComponent<BallSettingList>();
  list.ballSetting = &selection;
  list.ballListMax = cfg.GetInt("BallSetting.ballListMax", 45);

  list.currentBallInfoText =
      &kit::Label(scene, "CurrentBallInfoText", &browser, {60, 106, 600, 48}, "", 40, kInk);

  Text& title5 = Aligned(
      kit::Label(scene, "CurrentBallCount5wTitle", &browser, {140, 156, 300, 34}, "", 26, kMuted),
      TextAlign::Left);
  LocaliseFromTexts(title5, cfg, "recent5WeeksText");
  list.currentBallChoiceCount5wText = &Aligned(
      kit::Label(scene, "CurrentBallCount5wText", &browser, {440, 156, 140, 34}, "", 30, kInk),
      TextAlign::Right);
  Text& title10 = Aligned(
      kit::Label(scene, "CurrentBallCount10wTitle", &browser, {140, 190, 300, 34}, "", 26, kMuted),
      TextAlign::Left);
  LocaliseFromTexts(title10, cfg, "recent10WeeksText");
  list.currentBallChoiceCount10wText = &Aligned(
      kit::Label(scene, "CurrentBallCount10wText", &browser, {440, 190, 140, 34}, "", 30, kCount10),
      TextAlign::Right);

  list.toggleUseText =
      &kit::Label(scene, "ToggleUseText", &browser, {140, 224, 50, 36}, "", 34, kAccent);
  list.toggleUsingMessageText = &Aligned(
      kit::Label(scene, "ToggleUsingMessageText", &browser, {194, 224, 386, 36}, "", 28, kInk),
      TextAlign::Left);

  const float buttonsY = 264;
  Button& prev = kit::ButtonNode(scene, "BallListPrevButton", &browser, {32, buttonsY, 96, kTouch},
                                 kPrimary, cfg.GetString("BallSetting.prev", "<"), 44);
  Button& next = kit::ButtonNode(scene, "BallListNextButton", &browser, {592, buttonsY, 96, kTouch},
                                 kPrimary, cfg.GetString("BallSetting.next", ">"), 44);
  Text* setLabel = nullptr;
  Button& set = kit::ButtonNode(scene, "BallListSetButton", &browser, {136, buttonsY, 220, kTouch},
                                kPrimary, "", 28, &setLabel);
  Localise(*setLabel, cfg, "set");
  Text* filterLabel = nullptr;
  Button& filter = kit::ButtonNode(scene, "AutoFilterButton", &browser,
                                   {364, buttonsY, 220, kTouch}, kAccent, "", 28, &filterLabel);
  Localise(*filterLabel, cfg, "autoFilter");

  kit::Bind(prev, list, &BallSettingList::OnClickButtonListPrev);
  kit::Bind(next, list, &BallSettingList::OnClickButtonListNext);
  kit::Bind(set, list, &BallSettingList::SetBall);
  kit::Bind(filter, list, &BallSettingList::AutoFilter);
}

// One cell: a button with the ball (coloured by its range) and its use mark on top, the
// two counts below (the legend above the grid names them). The row's label, the counts'
// titles and the use line keep their texts for what reads them, but are not drawn: the
// cell has no room for them at a readable size, and the ball, the mark and the cell's
// fading (BallToggle) say the same.
void BuildToggleRow(Scene& scene, Object& grid, int ball, BallSetting& selection, DataManager& dm) {
  const int index = ball - 1;
  const float x = kMargin + static_cast<float>(index % kColumns) * (kCellWidth + kColumnGap);
  const float y =
      kGridTop + kGridPadding + static_cast<float>(index / kColumns) * (kCellHeight + kRowGap);
  const std::string name = "BallToggle" + std::to_string(ball);

  Button& button = kit::ButtonNode(scene, name, &grid, {x, y, kCellWidth, kCellHeight}, kCell);
  Object& cell = button.object();
  cell.AddComponent<CanvasGroup>();
  kit::Ball(scene, name + "Ball", &cell, {x + 6, y + 4, 40, 40}, name + "Number", 24,
            std::to_string(ball));
  BallToggle& row = cell.AddComponent<BallToggle>();
  row.ballSetting = &selection;
  row.dataManager = &dm;
  row.toggleNum = ball;

  const auto unseen = [](Text& text) -> Text& {
    text.object().SetActive(false);
    return text;
  };
  row.ToggleLabel =
      &unseen(kit::Label(scene, name + "Label", &cell, {x + 6, y + 4, 116, 40}, "", 24, kInk));
  row.toggleUseText =
      &kit::Label(scene, name + "Mark", &cell, {x + 84, y + 4, 40, 40}, "", 30, kAccent);
  row.recent5weeksTitleText =
      &unseen(kit::Label(scene, name + "Title5", &cell, {x + 6, y + 44, 116, 36}, "", 24, kMuted));
  row.recent5count =
      &kit::Label(scene, name + "Count5", &cell, {x + 6, y + 44, 56, 36}, "", 28, kInk);
  row.recent10weeksTitleText =
      &unseen(kit::Label(scene, name + "Title10", &cell, {x + 6, y + 44, 116, 36}, "", 24, kMuted));
  row.recent10count =
      &kit::Label(scene, name + "Count10", &cell, {x + 66, y + 44, 56, 36}, "", 28, kCount10);
  row.toggleUsingMessageText =
      &unseen(kit::Label(scene, name + "Message", &cell, {x + 6, y + 44, 116, 36}, "", 24, kInk));

  kit::Bind(button, row, &BallToggle::SetBall);
}

}  // namespace

void BuildBallSettingPanel(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;

  // Not a widget: the selection lives on its own object, found by name by the machine.
  BallSetting& selection = scene.CreateObject("BallSetting").AddComponent<BallSetting>();

  Object& panel = kit::Anchored(
      kit::Panel(scene, "BallSettingUI", &parts.canvas, kit::kScreen, kSheet), Anchor::Stretch);

  Localise(Aligned(kit::Label(scene, "BallSettingTitle", &panel, {kMargin, 10, 540, kTouch}, "", 40,
                              kInk),
                   TextAlign::Left),
           cfg, "title");
  Text* closeLabel = nullptr;
  Button& close = kit::ButtonNode(scene, "BallSettingCloseButton", &panel, {576, 10, 120, kTouch},
                                  kPrimary, "", 30, &closeLabel);
  Localise(*closeLabel, cfg, "close");

  BuildBrowser(scene, cfg, panel, selection);

  // The legend of the cells' two counts, between the browser and the grid.
  Object& legend = kit::Anchored(
      kit::Node(scene, "BallToggleLegend", &panel, {kMargin, 358, 672, 34}), Anchor::Center);
  Text& legend5 = Aligned(
      kit::Label(scene, "BallToggleLegend5", &legend, {kMargin, 358, 330, 34}, "", 24, kInk),
      TextAlign::Left);
  LocaliseFromTexts(legend5, cfg, "recent5WeeksText");
  Text& legend10 = Aligned(
      kit::Label(scene, "BallToggleLegend10", &legend, {366, 358, 330, 34}, "", 24, kCount10),
      TextAlign::Right);
  LocaliseFromTexts(legend10, cfg, "recent10WeeksText");

  static_assert(BallSetting::kMaxBall == kRows * kColumns, "the grid holds every ball");
  Object& grid = kit::Anchored(
      kit::Panel(scene, "BallToggleGrid", &panel,
                 {kMargin - kGridPadding, kGridTop, 672 + 2 * kGridPadding, kGridHeight}, kGridBox),
      Anchor::Center);
  for (int ball = 1; ball <= BallSetting::kMaxBall; ++ball)
    BuildToggleRow(scene, grid, ball, selection, parts.dataManager);

  panel.SetActive(false);

  // The menu's "Choose Numbers" button opens the panel; the close button hides it.
  Object* open = parts.sheet.FindChild("CommonButton1");
  Button* openButton = open ? open->GetComponent<Button>() : nullptr;
  if (!openButton) {
    Log::Error("main menu has no button CommonButton1; the ball selection panel cannot be opened");
    return;
  }
  Button_BallSetting& toggle = open->AddComponent<Button_BallSetting>();
  toggle.BallSettingUI = &panel;
  toggle.ballSetting = &selection;
  kit::Bind(*openButton, toggle, &Button_BallSetting::BallSettingTurnOn);
  kit::Bind(close, toggle, &Button_BallSetting::BallSettingTurnOff);
}

}  // namespace brim
