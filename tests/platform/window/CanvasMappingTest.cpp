/*
 * Checks how a window of any shape is fitted to a canvas 720 units wide whose height may range
 * from 1280 to 1680. Each row of a table goes through Fit, and the resulting scale, offsets and
 * viewport are compared with worked values. A canvas point is then taken to window points and
 * back.
 */
#include <gtest/gtest.h>

#include "platform/window/CanvasMapping.h"

namespace brim {
namespace {

TEST(CanvasMappingTest, FitsThePortraitCanvasAndMapsPointersBack) {
  struct Case {
    const char* name;
    // Drawable sizes are in pixels and windowW is in points, so 780 over 390 means two pixels a
    // point.
    int drawableW, drawableH, windowW;
    float scale, offsetX, offsetY, canvasHeight;
  };
  const Case cases[] = {
      {"exact", 720, 1280, 720, 1.0f, 0, 0, 1280},
      {"half", 360, 640, 360, 0.5f, 0, 0, 1280},
      {"too wide: bars left and right", 1000, 1280, 1000, 1.0f, 140, 0, 1280},
      {"9:18.5: a taller canvas, no bars", 720, 1480, 720, 1.0f, 0, 0, 1480},
      {"a phone, 390 x 844 CSS px at ratio 2", 780, 1688, 390, 780.0f / 720.0f, 0, 0, 1558.1538f},
      {"9:21 exactly", 360, 840, 360, 0.5f, 0, 0, 1680},
      {"taller than 9:21: bars above and below", 720, 1880, 720, 1.0f, 0, 100, 1680},
      {"hidpi: two pixels a point", 1440, 2560, 720, 2.0f, 0, 0, 1280},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CanvasMapping m = CanvasMapping::Fit(c.drawableW, c.drawableH, c.windowW);
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    EXPECT_FLOAT_EQ(m.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(m.offsetY, c.offsetY);
    EXPECT_NEAR(m.canvasHeight, c.canvasHeight, 1e-2);
    EXPECT_EQ(m.viewportHeight(), static_cast<int>(c.canvasHeight * c.scale + 0.5f));
    // A point on the canvas survives the trip to window points and back.
    const float px = m.PointXFromCanvas(250), py = m.PointYFromCanvas(475);
    EXPECT_NEAR(m.CanvasXFromPoint(px), 250, 1e-3);
    EXPECT_NEAR(m.CanvasYFromPoint(py), 475, 1e-3);
    EXPECT_EQ(m.viewportWidth(), static_cast<int>(720 * c.scale + 0.5f));
  }
  // A window reported as empty still gives a usable mapping.
  const CanvasMapping empty = CanvasMapping::Fit(0, 0, 0);
  EXPECT_GT(empty.scale, 0.0f);
}

}  // namespace
}  // namespace brim
