// The ball selection panel of the main scene: the selection object "BallSetting" that
// the ball machine reads, and the panel "BallSettingUI" (hidden until the menu's
// "Choose Numbers" button opens it) with the one-ball browser on top and a grid of 45
// toggle rows, 5 columns by 9 rows, below it.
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

// The grid of toggle rows: 5 columns of 128 x 94 cells with gaps of 8 and 6, filling
// the canvas width between 24-pixel margins (5 * 128 + 4 * 8 = 672) and the height
// below the browser (9 rows end at 1272).
constexpr int kColumns = 5;
constexpr float kMargin = 24.0f;
constexpr float kCellWidth = 128.0f;
constexpr float kCellHeight = 94.0f;
constexpr float kColumnGap = 8.0f;
constexpr float kRowGap = 6.0f;
constexpr float kGridTop = 366.0f;
constexpr float kGridPadding = 6.0f;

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
  const Rect box{kMargin, 104, 672, 252};
  Object& browser = kit::Panel(scene, "BallListBrowser", &panel, box, kBrowserBox);
  BallSettingList& list = browser.AddComponent<BallSettingList>();
  list.ballSetting = &selection;
  list.ballListMax = cfg.GetInt("BallSetting.ballListMax", 45);

  Button& prev = kit::ButtonNode(scene, "BallListPrevButton", &browser, {40, 116, 88, 160},
                                 kPrimary, cfg.GetString("BallSetting.prev", "<"), 48);
  Button& next = kit::ButtonNode(scene, "BallListNextButton", &browser, {592, 116, 88, 160},
                                 kPrimary, cfg.GetString("BallSetting.next", ">"), 48);

  list.currentBallInfoText =
      &kit::Label(scene, "CurrentBallInfoText", &browser, {144, 112, 432, 54}, "", 40, kInk);

  Text& title5 = Aligned(
      kit::Label(scene, "CurrentBallCount5wTitle", &browser, {152, 168, 260, 36}, "", 26, kMuted),
      TextAlign::Left);
  LocaliseFromTexts(title5, cfg, "recent5WeeksText");
  list.currentBallChoiceCount5wText = &Aligned(
      kit::Label(scene, "CurrentBallCount5wText", &browser, {412, 168, 156, 36}, "", 30, kInk),
      TextAlign::Right);
  Text& title10 = Aligned(
      kit::Label(scene, "CurrentBallCount10wTitle", &browser, {152, 204, 260, 36}, "", 26, kMuted),
      TextAlign::Left);
  LocaliseFromTexts(title10, cfg, "recent10WeeksText");
  list.currentBallChoiceCount10wText = &Aligned(
      kit::Label(scene, "CurrentBallCount10wText", &browser, {412, 204, 156, 36}, "", 30, kInk),
      TextAlign::Right);

  list.toggleUseText =
      &kit::Label(scene, "ToggleUseText", &browser, {152, 240, 60, 40}, "", 36, kAccent);
  list.toggleUsingMessageText = &Aligned(
      kit::Label(scene, "ToggleUsingMessageText", &browser, {216, 240, 352, 40}, "", 28, kInk),
      TextAlign::Left);

  Text* setLabel = nullptr;
  Button& set = kit::ButtonNode(scene, "BallListSetButton", &browser, {40, 288, 312, 60}, kPrimary,
                                "", 30, &setLabel);
  Localise(*setLabel, cfg, "set");
  Text* filterLabel = nullptr;
  Button& filter = kit::ButtonNode(scene, "AutoFilterButton", &browser, {368, 288, 312, 60},
                                   kAccent, "", 30, &filterLabel);
  Localise(*filterLabel, cfg, "autoFilter");

  kit::Bind(prev, list, &BallSettingList::OnClickButtonListPrev);
  kit::Bind(next, list, &BallSettingList::OnClickButtonListNext);
  kit::Bind(set, list, &BallSettingList::SetBall);
  kit::Bind(filter, list, &BallSettingList::AutoFilter);
}

// One row: a button cell with the ball (coloured by its range), its label and mark on
// top, the two counts with their titles below, and the use line at the bottom. The row
// fades while its ball is out (BallToggle).
void BuildToggleRow(Scene& scene, Object& grid, int ball, BallSetting& selection, DataManager& dm) {
  const int index = ball - 1;
  const float x = kMargin + static_cast<float>(index % kColumns) * (kCellWidth + kColumnGap);
  const float y =
      kGridTop + kGridPadding + static_cast<float>(index / kColumns) * (kCellHeight + kRowGap);
  const std::string name = "BallToggle" + std::to_string(ball);

  Button& button = kit::ButtonNode(scene, name, &grid, {x, y, kCellWidth, kCellHeight}, kCell);
  Object& cell = button.object();
  cell.AddComponent<CanvasGroup>();
  kit::Ball(scene, name + "Ball", &cell, {x + 6, y + 6, 34, 34}, name + "Number", 20,
            std::to_string(ball));
  BallToggle& row = cell.AddComponent<BallToggle>();
  row.ballSetting = &selection;
  row.dataManager = &dm;
  row.toggleNum = ball;

  row.ToggleLabel =
      &Aligned(kit::Label(scene, name + "Label", &cell, {x + 44, y + 6, 58, 34}, "", 18, kInk),
               TextAlign::Left);
  row.toggleUseText =
      &kit::Label(scene, name + "Mark", &cell, {x + 100, y + 6, 24, 34}, "", 24, kAccent);
  row.recent5weeksTitleText =
      &Aligned(kit::Label(scene, name + "Title5", &cell, {x + 6, y + 42, 92, 18}, "", 16, kMuted),
               TextAlign::Left);
  row.recent5count =
      &Aligned(kit::Label(scene, name + "Count5", &cell, {x + 96, y + 42, 26, 18}, "", 18, kInk),
               TextAlign::Right);
  row.recent10weeksTitleText =
      &Aligned(kit::Label(scene, name + "Title10", &cell, {x + 6, y + 60, 92, 18}, "", 16, kMuted),
               TextAlign::Left);
  row.recent10count =
      &Aligned(kit::Label(scene, name + "Count10", &cell, {x + 96, y + 60, 26, 18}, "", 18, kInk),
               TextAlign::Right);
  row.toggleUsingMessageText =
      &Aligned(kit::Label(scene, name + "Message", &cell, {x + 6, y + 76, 116, 16}, "", 16, kInk),
               TextAlign::Left);

  kit::Bind(button, row, &BallToggle::SetBall);
}

}  // namespace

void BuildBallSettingPanel(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;

  // Not a widget: the selection lives on its own object, found by name by the machine.
  BallSetting& selection = scene.CreateObject("BallSetting").AddComponent<BallSetting>();

  Object& panel = kit::Panel(scene, "BallSettingUI", &parts.canvas,
                             {0, 0, kCanvasWidth, kCanvasHeight}, kSheet);

  Localise(
      Aligned(kit::Label(scene, "BallSettingTitle", &panel, {kMargin, 20, 540, 72}, "", 40, kInk),
              TextAlign::Left),
      cfg, "title");
  Text* closeLabel = nullptr;
  Button& close = kit::ButtonNode(scene, "BallSettingCloseButton", &panel, {576, 20, 120, 72},
                                  kPrimary, "", 30, &closeLabel);
  Localise(*closeLabel, cfg, "close");

  BuildBrowser(scene, cfg, panel, selection);

  const int rows = (BallSetting::kMaxBall + kColumns - 1) / kColumns;
  const float gridHeight = static_cast<float>(rows) * kCellHeight +
                           static_cast<float>(rows - 1) * kRowGap + 2 * kGridPadding;
  Object& grid =
      kit::Panel(scene, "BallToggleGrid", &panel,
                 {kMargin - kGridPadding, kGridTop, 672 + 2 * kGridPadding, gridHeight}, kGridBox);
  for (int ball = 1; ball <= BallSetting::kMaxBall; ++ball)
    BuildToggleRow(scene, grid, ball, selection, parts.dataManager);

  panel.SetActive(false);

  // The menu's "Choose Numbers" button opens the panel; the close button hides it.
  Object* open = parts.menu.FindChild("CommonButton1");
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
