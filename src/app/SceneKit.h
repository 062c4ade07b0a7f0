// Small helpers for assembling UI trees in code: every widget object gets a
// RectTransform in canvas pixels and its widget components.
#pragma once

#include <string>

#include "platform/Math.h"
#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/device/Device.h"
#include "platform/Object.h"
#include "platform/Scene.h"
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

}  // namespace brim

namespace brim::kit {

inline Object& Node(Scene& scene, const std::string& name, Object* parent, Rect rect) {
  Object& o = scene.CreateObject(name, parent);
  o.AddComponent<RectTransform>(rect);
  return o;
}

inline Object& Panel(Scene& scene, const std::string& name, Object* parent, Rect rect, Color color) {
  Object& o = Node(scene, name, parent, rect);
  o.AddComponent<Image>(color);
  return o;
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

// "Kor" or "Eng": the suffix of a scene's texts in the device language, for the scenes
// that have no DataManager of their own to decide it.
inline std::string LanguageSuffix(const Engine& engine) {
  const Device* device = engine.services().device;
  return device && LocalizeManager::CodeFor(device->Language()) == "kor" ? "Kor" : "Eng";
}

// A click on the button calls `action` on `component`, as long as the component lives.
template <class T, class Action>
void Bind(Button& button, T& component, Action action) {
  button.AddListener([ref = Ref<T>(&component), action] {
    if (T* c = ref.Get()) (c->*action)();
  });
}

}  // namespace brim::kit
