// Small helpers for assembling UI trees in code: every widget object gets a
// RectTransform in canvas pixels and its widget components.
#pragma once

#include <string>

#include "draw/NumberBall.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/config/Config.h"
#include "platform/device/Device.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/Widgets.h"
#include "state/LocalizeManager.h"

namespace brim {

// The colours the panels share.
inline constexpr Color kPrimary{0.16f, 0.35f, 0.62f, 1};  // buttons, titles
inline constexpr Color kAccent{0.90f, 0.45f, 0.20f, 1};   // the buttons that stand out
inline constexpr Color kInk{0.12f, 0.12f, 0.18f, 1};      // text
inline constexpr Color kMuted{0.40f, 0.40f, 0.46f, 1};    // secondary text
inline constexpr Color kSheet{0.97f, 0.95f, 0.90f, 1};    // full-screen pages
inline constexpr Color kBox{0.99f, 0.98f, 0.95f, 1};      // the box of a modal panel
inline constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.55f};     // behind a modal panel
inline constexpr Color kBall{0.98f, 0.78f, 0.18f, 1};     // a number ball
inline constexpr Color kHeader{0.10f, 0.16f, 0.30f, 1};   // the top bar and the intro's night sky
inline constexpr Color kOnDark{1.0f, 1.0f, 1.0f, 1};      // text on kHeader

// Sizes made for a finger on a phone 390 CSS px wide (a canvas pixel is 0.54 CSS px there):
// every touch target at least kTouch tall (44 CSS px and more), every text at least
// kSmallestText (12 CSS px and more).
inline constexpr float kTouch = 84.0f;
inline constexpr float kSmallestText = 24.0f;

// The main scene keeps the canvas's bottom strip for the banner alone; its screens end
// above it (on a taller canvas both move down with the bottom edge).
inline constexpr float kBannerStripHeight = 96.0f;
inline constexpr float kScreenBottom = kCanvasHeight - kBannerStripHeight;

// The main menu's sheet: a grid of kMenuColumns columns of touch-size slots, filled row by
// row and ending above the banner's strip. The lucky picks take the first two slots (the
// picks and the ticket check in Korean, the picks alone across both in English); the
// menu's cells follow them. The sheet grows upward by a row as cells are added; four rows
// leave the machine a band tall enough to show its balls at the draw's size.
inline constexpr int kMenuColumns = 4;
inline constexpr int kMenuPicksSlots = 2;
inline constexpr int kMenuCellCount =
    14;  // the cells in use (MainScene.cpp; 12: "Statistics", 13: "My Tickets")
inline constexpr float kMenuMargin = 20.0f;
inline constexpr float kMenuGap = 10.0f;
inline constexpr float kMenuPadding = 14.0f;
inline constexpr float kMenuCellWidth =
    (kCanvasWidth - 2 * kMenuMargin - (kMenuColumns - 1) * kMenuGap) / kMenuColumns;
inline constexpr int kMenuRows =
    (kMenuPicksSlots + kMenuCellCount + kMenuColumns - 1) / kMenuColumns;
// The top of the grid's first row; the sheet starts kMenuPadding above it.
inline constexpr float kMenuTop =
    kScreenBottom - kMenuPadding - kMenuRows * (kTouch + kMenuGap) + kMenuGap;

// Slot `index` (0-based, row by row) of the menu's grid, on the 9:16 canvas.
constexpr Rect MenuSlot(int index) {
  const int row = index / kMenuColumns, column = index % kMenuColumns;
  return {kMenuMargin + static_cast<float>(column) * (kMenuCellWidth + kMenuGap),
          kMenuTop + static_cast<float>(row) * (kTouch + kMenuGap), kMenuCellWidth, kTouch};
}
// Cell `index` (0-based) of the menu: the slots after the picks'.
constexpr Rect MenuCell(int index) { return MenuSlot(kMenuPicksSlots + index); }

}  // namespace brim

namespace brim::kit {

// Sets how the widget follows a canvas taller than 9:16 (RectTransform::anchor).
inline Object& Anchored(Object& o, Anchor anchor) {
  if (RectTransform* rt = o.GetComponent<RectTransform>()) rt->anchor = anchor;
  return o;
}

// A screen of the main scene: from the top of the canvas to the banner's strip, growing
// with a taller canvas.
inline constexpr Rect kScreen{0, 0, kCanvasWidth, kScreenBottom};

inline Object& Node(Scene& scene, const std::string& name, Object* parent, Rect rect) {
  Object& o = scene.CreateObject(name, parent);
  o.AddComponent<RectTransform>(rect);
  return o;
}

inline Object& Panel(Scene& scene, const std::string& name, Object* parent, Rect rect,
                     Color color) {
  Object& o = Node(scene, name, parent, rect);
  o.AddComponent<Image>(color);
  return o;
}

// A modal panel's dimmed root: over the whole screen (growing with a taller canvas), it
// takes every touch beneath it; what it holds stays in the middle of the screen.
inline Object& Modal(Scene& scene, const std::string& name, Object* parent) {
  return Anchored(Panel(scene, name, parent, kScreen, kDim), Anchor::Fill);
}

inline Text& Label(Scene& scene, const std::string& name, Object* parent, Rect rect,
                   const std::string& text, float size, Color color = {0.12f, 0.12f, 0.18f, 1}) {
  Object& o = Node(scene, name, parent, rect);
  Text& t = o.AddComponent<Text>(text, size);
  t.color = color;
  return t;
}

// A button with its background image; the label (if any) is a child named <name>Text.
inline Button& ButtonNode(Scene& scene, const std::string& name, Object* parent, Rect rect,
                          Color color, const std::string& label = {}, float size = 30.0f,
                          Text** labelOut = nullptr) {
  Object& o = Panel(scene, name, parent, rect, color);
  Button& b = o.AddComponent<Button>();
  if (!label.empty() || labelOut) {
    Text& t = Label(scene, name + "Text", &o, rect, label, size, {1, 1, 1, 1});
    if (labelOut) *labelOut = &t;
  }
  return b;
}

// A text's two languages from the scene's settings: `key` + "Kor" and `key` + "Eng".
inline void ReadTextPair(const Config& cfg, const std::string& key, std::string& kor,
                         std::string& eng) {
  kor = cfg.GetString(key + "Kor");
  eng = cfg.GetString(key + "Eng");
}

// "Kor" or "Eng": the suffix of a scene's texts in the device language, for the scenes
// that have no DataManager of their own to decide it.
inline std::string LanguageSuffix(const Engine& engine) {
  const Device* device = engine.services().device;
  return device && IsKorean(LocalizeManager::CodeFor(device->Language())) ? "Kor" : "Eng";
}

// A number shown as a lottery ball coloured by its range (NumberBall): a disc named
// `name` with the number's text `textName` on it. Returns the text the owner writes.
inline Text& Ball(Scene& scene, const std::string& name, Object* parent, Rect rect,
                  const std::string& textName, float size, const std::string& initial = " ") {
  Object& disc = Panel(scene, name, parent, rect, {1, 1, 1, 0.35f});
  Text& number = Label(scene, textName, &disc, rect, initial, size);
  disc.AddComponent<NumberBall>().number = &number;
  return number;
}

// The world behind a mini-game's canvas: its camera (tagged "MainCamera", the one a
// loss shakes) and a board inside a frame, together filling the camera's view. The
// frame is 6.1 x 10.8 units; `boardWidth` and `boardHeight` are the board's size inside it.
inline void FramedBoard(Scene& scene, const std::string& cameraName, Color background,
                        const std::string& frameName, const Material& frame,
                        const std::string& boardName, const Material& board, float boardWidth,
                        float boardHeight) {
  Object& camera = scene.CreateObject(cameraName);
  camera.tag = "MainCamera";
  camera.transform().SetLocalPosition({0, 0, -12});
  camera.AddComponent<Camera>().background = background;
  scene.CreateObject(frameName)
      .AddComponent<MeshRenderer>(MeshKind::Box, Vec3{6.1f, 10.8f, 0.3f}, frame)
      .transform()
      .SetLocalPosition({0, 0, 1.0f});
  scene.CreateObject(boardName)
      .AddComponent<MeshRenderer>(MeshKind::Box, Vec3{boardWidth, boardHeight, 0.3f}, board)
      .transform()
      .SetLocalPosition({0, 0, 0.9f});
}

// A mini-game's closing card: a modal panel named `name` over the whole canvas with a
// box (`prefix`Box), a title and a caption (`prefix`Title, `prefix`Caption), the figure
// the game writes (`valueName`) and one button (`buttonName`).
struct ResultCard {
  Object& panel;
  Text& value;
  Button& button;
};
inline ResultCard ResultCardNode(Scene& scene, const std::string& name, Object& canvas,
                                 const std::string& prefix, const std::string& title,
                                 float titleSize, const std::string& caption,
                                 const std::string& valueName, const std::string& buttonName,
                                 const std::string& buttonLabel) {
  Object& panel = Anchored(Panel(scene, name, &canvas, {0, 0, kCanvasWidth, kCanvasHeight}, kDim),
                           Anchor::Fill);
  Panel(scene, prefix + "Box", &panel, {80, 400, 560, 480}, kBox);
  Label(scene, prefix + "Title", &panel, {100, 430, 520, 70}, title, titleSize, kPrimary);
  Label(scene, prefix + "Caption", &panel, {100, 520, 520, 50}, caption, 28, kMuted);
  Text& value = Label(scene, valueName, &panel, {100, 580, 520, 110}, "", 64, kAccent);
  Button& button =
      ButtonNode(scene, buttonName, &panel, {200, 740, 320, 90}, kPrimary, buttonLabel, 30);
  return {panel, value, button};
}

// A click on the button calls `action` on `component`, as long as the component lives.
template <class T, class Action>
void Bind(Button& button, T& component, Action action) {
  button.AddListener([ref = Ref<T>(&component), action] {
    if (T* c = ref.Get()) (c->*action)();
  });
}

}  // namespace brim::kit
