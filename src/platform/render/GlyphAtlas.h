// Glyphs in a texture, for text drawn in the 3D world. The UI's font atlas provides
// them (UiRenderer), so world text and UI text share one texture.
#pragma once

#include <cstdint>

namespace brim {

// One glyph, in pixels of the atlas's font height: the quad relative to the pen
// (x right, y down from the top of the line) and its texture coordinates.
struct GlyphQuad {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  float advance = 0;
};

class GlyphAtlas {
 public:
  virtual ~GlyphAtlas() = default;
  // The GL texture; coverage is in its alpha channel. 0 when there is none yet.
  virtual unsigned worldTexture() const = 0;
  // The height of a line, in the pixels glyph quads are measured in.
  virtual float worldPixelHeight() const = 0;
  // False when the atlas has no glyph for it (nor a fallback).
  virtual bool WorldGlyph(uint32_t codepoint, GlyphQuad& out) const = 0;
};

}  // namespace brim
