#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/SurfaceText.h"

namespace brim {
namespace {

// Digits 40 px wide and 60 px of ink from y = 10 in a line of 80; every other character
// is missing except the space, which has an advance and no ink.
class FakeAtlas : public GlyphAtlas {
 public:
  unsigned worldTexture() const override { return 1; }
  float worldPixelHeight() const override { return 80.0f; }
  bool WorldGlyph(uint32_t cp, GlyphQuad& out) const override {
    if (cp == ' ') {
      out = {0, 0, 0, 0, 0, 0, 0, 0, 20};
      return true;
    }
    if (cp < '0' || cp > '9') return false;
    const float u = static_cast<float>(cp - '0') * 0.1f;
    out = {2, 10, 42, 70, u, 0.2f, u + 0.1f, 0.8f, 44};
    return true;
  }
};

struct Bounds {
  float left = FLT_MAX, right = -FLT_MAX, bottom = FLT_MAX, top = -FLT_MAX;
};
Bounds Of(const std::vector<SurfaceGlyph>& glyphs) {
  Bounds b;
  for (const SurfaceGlyph& g : glyphs) {
    b.left = std::min(b.left, g.x0);
    b.right = std::max(b.right, g.x1);
    b.bottom = std::min(b.bottom, g.y0);
    b.top = std::max(b.top, g.y1);
  }
  return b;
}

TEST(SurfaceTextTest, TheInkIsCentredSizedAndKeptOnTheCap) {
  const FakeAtlas atlas;
  struct Case {
    const char* text;
    float share;
    size_t glyphs;
    float height, width;  // of the ink on the unit sphere's cap
  };
  constexpr float kTwo = 44.0f + 40.0f, kFour = 3 * 44.0f + 40.0f;  // ink widths in atlas px
  for (const Case c :
       {Case{"7", 0.45f, 1, 0.9f, 0.6f}, Case{"45", 0.45f, 2, 0.9f, kTwo * 0.015f},
        Case{" 45 ", 0.45f, 2, 0.9f, kTwo * 0.015f},
        Case{"4x5", 0.45f, 2, 0.9f, kTwo * 0.015f},  // a missing glyph is left out
        // too wide at that height: condensed to the widest the cap takes, the height kept
        Case{"45", 0.6f, 2, 1.2f, kMaxSurfaceTextWidth},
        // too wide to condense that far: condensed as far as it goes, then lowered
        Case{"1234", 0.45f, 4, 60.0f * kMaxSurfaceTextWidth / kFour / kMinSurfaceTextCondense,
             kMaxSurfaceTextWidth},
        Case{"123456", 0.1f, 4, 0.2f, kFour * 0.2f / 60.0f}}) {  // four glyphs at most
    SCOPED_TRACE(c.text);
    const std::vector<SurfaceGlyph> laid = LayOutSurfaceText(c.text, c.share, atlas);
    ASSERT_EQ(laid.size(), c.glyphs);
    const Bounds b = Of(laid);
    EXPECT_NEAR(b.left + b.right, 0.0f, 1e-5f);
    EXPECT_NEAR(b.bottom + b.top, 0.0f, 1e-5f);
    EXPECT_NEAR(b.top - b.bottom, c.height, 1e-4f);
    EXPECT_NEAR(b.right - b.left, c.width, 1e-4f);
    // The atlas is read upright: the cap's bottom edge takes the glyph's bottom (v1).
    for (const SurfaceGlyph& g : laid) {
      EXPECT_FLOAT_EQ(g.v0, 0.8f);
      EXPECT_FLOAT_EQ(g.v1, 0.2f);
      EXPECT_LT(g.u0, g.u1);
    }
  }
  // Glyphs keep their order and spacing: "45" is a 4 then a 5, one advance apart.
  const std::vector<SurfaceGlyph> two = LayOutSurfaceText("45", 0.45f, atlas);
  EXPECT_FLOAT_EQ(two[0].u0, 0.4f);
  EXPECT_FLOAT_EQ(two[1].u0, 0.5f);
  EXPECT_NEAR((two[1].x0 - two[0].x0) / (two[0].x1 - two[0].x0), 44.0f / 40.0f, 1e-5f);
  for (const char* nothing : {"", " ", "xyz"})
    EXPECT_TRUE(LayOutSurfaceText(nothing, 0.45f, atlas).empty()) << nothing;
  EXPECT_TRUE(LayOutSurfaceText("7", 0.0f, atlas).empty());
}

}  // namespace
}  // namespace brim
