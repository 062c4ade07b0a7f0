// UI widgets: components with a rectangle in the canvas (720 wide, 1280 to 1680 tall). Logic sets
// their fields; the renderer draws whatever is active; tests and scripts press buttons and read
// texts by object name (Engine::Press, Text::text()).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Pictures.h"
#include "platform/Ref.h"

namespace brim {

// How a widget follows a canvas taller than 9:16: Top stays where it was laid out,
// Bottom moves down with the canvas's bottom edge, Center by half as much, Stretch keeps
// its top and grows to the bottom, Fill too. Inherit takes the nearest ancestor's anchor;
// below a Stretch ancestor it is Top, below a Fill one Center (a modal's dimmed screen).
enum class Anchor { Inherit, Top, Bottom, Center, Stretch, Fill };

// Where a widget sits. One per UI object; draw order is tree order.
class RectTransform : public ComponentOf<RectTransform> {
 public:
  BRIM_COMPONENT(RectTransform)
  RectTransform() = default;
  explicit RectTransform(Rect r, Anchor a = Anchor::Inherit) : rect(r), anchor(a) {}
  Rect rect;  // logical pixels on the 720 x 1280 canvas, origin top-left
  Anchor anchor = Anchor::Inherit;

  // The anchor that applies: its own, else its ancestors' (Top when none says).
  Anchor Resolved() const;
  // Where the widget lies on the engine's canvas now (rect on a 9:16 canvas).
  Rect Placed() const;
  // `rect` on a canvas `extra` pixels taller than 1280, by `anchor` (resolved).
  static Rect Place(Rect rect, Anchor anchor, float extra);
};

enum class TextAlign { Left, Center, Right };

class Text : public ComponentOf<Text> {
 public:
  BRIM_COMPONENT(Text)
  Text() = default;
  explicit Text(std::string initial, float size = 32.0f)
      : fontSize(size), text_(std::move(initial)) {}

  const std::string& text() const { return text_; }
  // Every set is reported to the engine's text observers, even when the text is unchanged.
  void SetText(const std::string& text);

  float fontSize = 32.0f;  // = 32 // logical pixels
  Color color{0.1f, 0.1f, 0.15f, 1};
  TextAlign align = TextAlign::Center;

 private:
  std::string text_;
};

// Sets the text of a label the caller may have lost (a scene reference that is gone or
// was never set); then nothing happens.
inline void SetLabel(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get()) t->SetText(text);
}

class Button : public ComponentOf<Button> {
 public:
  BRIM_COMPONENT(Button)
  bool interactable = true;  // = true // a touch does nothing while false
  Color tint{1, 1, 1, 1};    // multiplies the button's image colour when drawn
  std::vector<std::function<void()>> onClick;

  void AddListener(std::function<void()> fn) { onClick.push_back(std::move(fn)); }
  // Runs the click bindings in the order they were added.
  void Click();
};

class Image : public ComponentOf<Image> {
 public:
  BRIM_COMPONENT(Image)
  Image() = default;
  explicit Image(Color c, std::string spriteName = {}) : color(c), sprite(std::move(spriteName)) {}
  Color color{1, 1, 1, 1};
  std::string sprite;       // name of a picture in the assets; empty: a plain rectangle
  float ringWidth = 0.0f;   // = 0 // logical pixels; above 0 a disc is drawn as a ring this wide
  float fillAmount = 1.0f;  // = 1 // the share of such a ring drawn, clockwise from the top
};

// Fades a UI subtree; interactable false blocks presses in it; blocksTouches false lets
// touches through it to what lies below (a toast over the menu).
class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  BRIM_COMPONENT(CanvasGroup)
  float alpha = 1.0f;  // = 1 // 0 invisible .. 1 opaque
  bool interactable = true;
  bool blocksTouches = true;  // = true
};

// One of two widgets side by side: while its partner is hidden it takes the room of both
// (`alone`), otherwise its own (`paired`). The children across its whole width (its label,
// a line under it) take the new width, the others keep their place from its right edge.
// Hooks: OnEnable and Update.
class FillWhenAlone : public ComponentOf<FillWhenAlone> {
 public:
  BRIM_COMPONENT(FillWhenAlone)
  Ref<Object> partner;
  Rect paired;
  Rect alone;

  void OnEnable() override { Apply(); }
  void Update() override { Apply(); }
  void RemapReferences(const CloneMap& map) override;

 private:
  void Apply();
};

// Shows a picture produced at run time (a camera's texture), fitted into its rectangle
// with its proportions kept; `color` fills the rectangle behind it (and alone while
// there is no picture). The object's rotation turns the picture: 180° about y mirrors
// it left to right, 180° about x top to bottom, and quarter turns about z rotate it.
class RawImage : public ComponentOf<RawImage> {
 public:
  BRIM_COMPONENT(RawImage)
  Color color{1, 1, 1, 1};
  std::string source;                      // name of the picture source
  std::shared_ptr<const Picture> texture;  // null: nothing shown but the colour
};

}  // namespace brim
