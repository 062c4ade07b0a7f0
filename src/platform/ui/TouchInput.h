// Touches on the canvas (the window's mouse is the touch): finds the widget under the
// finger and clicks its button the way a phone's UI does. A click needs the press and
// the release on the same button, which must still be active, enabled and
// interactable (its own flag and every canvas group above it) when the finger lifts.
//
// What takes a touch: the topmost object, in drawing order, with an enabled Image,
// Text or RawImage on it (transparent ones too: an invisible full-screen button still
// catches touches); the touch goes to the first Button on it or above it. A touch on
// something without a button (a panel, a dimmed backdrop) does nothing and does not
// reach what lies below, except under a canvas group that lets touches through (a
// toast). While an ad is on screen it takes every touch; only its close
// buttons act.
#pragma once

#include <string>

#include "platform/Ref.h"

namespace brim {

class Engine;
class Object;
class Button;
struct CanvasMapping;
struct WindowEvent;

class TouchInput {
 public:
  explicit TouchInput(Engine& engine) : engine_(engine) {}

  // Canvas pixels (origin top-left, y down).
  void Down(float x, float y);
  void Move(float x, float y);
  void Up(float x, float y);
  // The finger left without a click (the window lost the pointer).
  void Cancel();
  // A window's pointer event, mapped onto the canvas; false for any other event.
  bool OnWindowEvent(const WindowEvent& e, const CanvasMapping& map);

  bool down() const { return down_; }
  float x() const { return x_; }
  float y() const { return y_; }
  // The button being held, while the finger is still on it; null otherwise.
  Object* held() const;
  // The button the pointer is over (pressed or not); null when none.
  Object* hovered() const { return hovered_.Get(); }
  // The ad's close button is being held.
  bool holdingAdClose() const { return down_ && adPress_; }

  // The object that takes a touch at (x, y), or null.
  static Object* Hit(Engine& engine, float x, float y);
  // The button a touch on `hit` goes to: on it or its nearest ancestor with one.
  static Button* ButtonFor(Object* hit);
  // True when a click on the button would run now.
  static bool Pressable(const Button& button);
  // Presses the button on the named object as a touch on its middle would. False (with
  // the reason in `why`) when there is no such active object, no enabled button, it is
  // not interactable, or something drawn over it (a modal panel, a full-screen ad)
  // takes that touch.
  static bool Press(Engine& engine, const std::string& objectName, std::string* why = nullptr);

 private:
  bool AdShowing() const;

  Engine& engine_;
  bool down_ = false;
  bool adPress_ = false;
  float x_ = -1.0f, y_ = -1.0f;
  Ref<Object> pressed_;
  Ref<Object> hovered_;
};

}  // namespace brim
