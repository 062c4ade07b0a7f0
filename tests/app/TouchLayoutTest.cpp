#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/ui/Widgets.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// A phone 390 CSS px wide shows the 720-pixel canvas at this many CSS px per canvas pixel,
// whatever its height (the canvas grows with the screen, never wider).
constexpr float kCss = 390.0f / kCanvasWidth;

void Walk(Object& o, std::vector<Object*>& out) {
  out.push_back(&o);
  for (const auto& child : o.children()) Walk(*child, out);
}

std::vector<Object*> Everything(Engine& engine) {
  std::vector<Object*> all;
  if (Scene* scene = engine.activeScene())
    for (const auto& root : scene->roots()) Walk(*root, all);
  for (const auto& root : engine.persistentScene().roots()) Walk(*root, all);
  return all;
}

// Every button of every scene, shown or not yet, is at least 44 CSS px tall and wide on a
// phone 390 CSS px wide, and every text at least 12 CSS px.
TEST(TouchLayoutTest, EveryTargetAndTextIsLargeEnoughOnAPhone) {
  for (const char* sceneName : {"main2", "BlackJack", "RSP", "QRscanner"}) {
    SCOPED_TRACE(sceneName);
    test::GameHarness h;
    h.Boot(sceneName);
    h.Step(2);
    for (Object* o : Everything(h.engine())) {
      const RectTransform* rt = o->GetComponent<RectTransform>();
      if (!rt) continue;
      if (o->GetComponent<Button>()) {
        EXPECT_GE(rt->rect.h * kCss, 44.0f) << o->name << " is too short for a finger";
        EXPECT_GE(rt->rect.w * kCss, 44.0f) << o->name << " is too narrow for a finger";
      }
      if (const Text* text = o->GetComponent<Text>())
        EXPECT_GE(text->fontSize * kCss, 12.0f)
            << o->name << " (\"" << text->text() << "\") is too small to read";
    }
  }
}

}  // namespace
}  // namespace brim
