#include <gtest/gtest.h>

#include "platform/ui/CanvasMapping.h"

namespace brim {
namespace {

TEST(CanvasMappingTest, FitsThePortraitCanvasAndMapsPointersBack) {
  struct Case {
    const char* name;
    int drawableW, drawableH, windowW;
    float scale, offsetX, offsetY;
  };
  const Case cases[] = {
      {"exact", 720, 1280, 720, 1.0f, 0, 0},
      {"half", 360, 640, 360, 0.5f, 0, 0},
      {"too wide: bars left and right", 1000, 1280, 1000, 1.0f, 140, 0},
      {"too tall: bars above and below", 720, 1480, 720, 1.0f, 0, 100},
      {"hidpi: two pixels a point", 1440, 2560, 720, 2.0f, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CanvasMapping m = CanvasMapping::Fit(c.drawableW, c.drawableH, c.windowW);
    EXPECT_FLOAT_EQ(m.scale, c.scale);
    EXPECT_FLOAT_EQ(m.offsetX, c.offsetX);
    EXPECT_FLOAT_EQ(m.offsetY, c.offsetY);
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
