/*
 * Extends the canvas's edge colours into the bars above and below it. PaintBars asks CanvasColorAt
 * for one colour per bar, and that walks the active scene and then the persistent one, blending
 * each matching image over the backdrop through Composite. The blend depends on order: parents
 * come before their children, and later siblings cover earlier ones.
 */
#include "platform/browser/BrowserBars.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/render/Gl.h"
#include "platform/ui/Widgets.h"

namespace brim {

namespace {

// An inactive object hides its whole subtree. `alpha` is passed by value, so a group fades its
// descendants but not its siblings, while `c` is shared and builds up over the walk.
void Composite(const Object& o, float x, float y, float alpha, Color& c) {
  if (!o.activeInHierarchy()) return;
  if (const auto* group = o.GetComponent<CanvasGroup>(); group && group->enabled())
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
  const RectTransform* rt = o.GetComponent<RectTransform>();
  const Image* image = o.GetComponent<Image>();
  if (rt && rt->enabled() && image && image->enabled() && image->sprite.empty() &&
      image->ringWidth <= 0.0f && rt->Placed().Contains(x, y)) {
    Color color = image->color;
    if (const Button* button = o.GetComponent<Button>(); button && button->enabled()) {
      color.r *= button->tint.r;
      color.g *= button->tint.g;
      color.b *= button->tint.b;
      color.a *= button->tint.a;
    }
    const float a = std::clamp(color.a * alpha, 0.0f, 1.0f);
    // Moves the colour towards the image by its opacity: 0.2 under a 1.0 image at 0.5 becomes 0.6.
    c.r += (color.r - c.r) * a;
    c.g += (color.g - c.g) * a;
    c.b += (color.b - c.b) * a;
  }
  for (const auto& child : o.children()) Composite(*child, x, y, alpha, c);
}

}  // namespace

Color CanvasColorAt(Engine& engine, float x, float y, Color below) {
  Color c = below;
  c.a = 1;
  if (const Scene* scene = engine.activeScene())
    for (const auto& root : scene->roots()) Composite(*root, x, y, 1.0f, c);
  for (const auto& root : engine.persistentScene().roots()) Composite(*root, x, y, 1.0f, c);
  return c;
}

void PaintBars(Engine& engine, const CanvasMapping& map, int dw, int dh, Color below) {
  // With dh 2400, a viewport at 240 and 1920 high, both bars are 240 rows; the top one is painted
  // from row 2159 for 241 rows, the bottom one from row 0 for 241.
  const int top = map.viewportY();
  const int bottom = dh - top - map.viewportHeight();
  if (top <= 0 && bottom <= 0) return;
  // glClear ignores the viewport but obeys the scissor box, which keeps each clear inside its bar.
  // The test is switched off again at the end so that later drawing is not clipped.
  glEnable(GL_SCISSOR_TEST);
  const auto paint = [](int y, int height, int width, Color c) {
    if (height <= 0) return;
    glScissor(0, y, width, height);
    glClearColor(c.r, c.g, c.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  };
  // GL rows count from the bottom. Each bar takes the canvas's edge row too, which the
  // canvas's own images may leave half covered (its offset is fractional).
  if (top > 0)
    paint(dh - top - 1, top + 1, dw, CanvasColorAt(engine, kCanvasWidth / 2, 0.5f, below));
  if (bottom > 0)
    paint(0, bottom + 1, dw,
          CanvasColorAt(engine, kCanvasWidth / 2, map.canvasHeight - 0.5f, below));
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace brim
