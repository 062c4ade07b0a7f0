#include "platform/render/SurfaceText.h"

#include <algorithm>
#include <cfloat>

#include "platform/render/GlyphAtlas.h"
#include "platform/render/GlyphSet.h"

namespace brim {

std::vector<SurfaceGlyph> LayOutSurfaceText(std::string_view text, float share,
                                            const GlyphAtlas& atlas) {
  std::vector<GlyphQuad> quads;
  float pen = 0.0f;
  for (const uint32_t cp : GlyphSet::Decode(text)) {
    GlyphQuad g;
    if (!atlas.WorldGlyph(cp, g)) continue;
    g.x0 += pen;
    g.x1 += pen;
    pen += g.advance;
    if (g.x1 > g.x0 && g.y1 > g.y0 && quads.size() < kMaxSurfaceGlyphs) quads.push_back(g);
  }
  if (quads.empty() || !(share > 0.0f)) return {};
  // The ink's bounds, in atlas pixels (y down).
  float left = FLT_MAX, right = -FLT_MAX, top = FLT_MAX, bottom = -FLT_MAX;
  for (const GlyphQuad& g : quads) {
    left = std::min(left, g.x0);
    right = std::max(right, g.x1);
    top = std::min(top, g.y0);
    bottom = std::max(bottom, g.y1);
  }
  // The unit sphere is 2 across: the ink is 2 * share tall (scale ky), unless that makes it
  // too wide; then it is condensed (kx < ky), and lowered only past the condensing limit.
  float ky = 2.0f * share / (bottom - top);
  const float kx = std::min(ky, kMaxSurfaceTextWidth / (right - left));
  ky = std::min(ky, kx / kMinSurfaceTextCondense);
  const float cx = (left + right) * 0.5f, cy = (top + bottom) * 0.5f;
  std::vector<SurfaceGlyph> out;
  out.reserve(quads.size());
  for (const GlyphQuad& g : quads) {
    // y flips: the atlas counts down, the cap up; (u0, v1) is the glyph's bottom-left.
    out.push_back({(g.x0 - cx) * kx, (cy - g.y1) * ky, (g.x1 - cx) * kx, (cy - g.y0) * ky, g.u0,
                   g.v1, g.u1, g.v0});
  }
  return out;
}

}  // namespace brim
