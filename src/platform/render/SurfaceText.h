// Text printed on a sphere: glyph boxes on the cap of a unit sphere seen straight on
// (x right, y up, the sphere's radius 1) with the atlas coordinates of their corners.
// The mesh shader projects each point of the cap onto this plane and takes the ink of
// the box it falls in, so the text is part of the surface and turns with it.
#pragma once

#include <string_view>
#include <vector>

namespace brim {

class GlyphAtlas;

struct SurfaceGlyph {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bottom-left and top-right on the cap
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates at those two corners
};

inline constexpr int kMaxSurfaceGlyphs = 4;
// The widest a text may be on the cap: beyond it the sphere curves away too far.
inline constexpr float kMaxSurfaceTextWidth = 1.6f;
// A text too wide at its height is first narrowed, down to this share of its width, so
// that two wide digits keep the height of one; only a text wider still gets lower.
inline constexpr float kMinSurfaceTextCondense = 0.85f;

// `text` centred on the cap by its ink, its tallest glyph `share` of the diameter high,
// narrowed to kMaxSurfaceTextWidth (condensed, then lowered); at most kMaxSurfaceGlyphs
// glyphs, blanks and characters the atlas lacks left out. Empty when nothing is left.
std::vector<SurfaceGlyph> LayOutSurfaceText(std::string_view text, float share,
                                            const GlyphAtlas& atlas);

}  // namespace brim
