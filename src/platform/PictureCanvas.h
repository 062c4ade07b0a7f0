// Drawing the game's own pictures: shapes given as inside-tests in pixel coordinates,
// filled with 4 x 4 samples per pixel so edges come out smooth, then handed to Pictures.
// Used by the card pictures, the rock-scissors-paper machine's pictures and the statistics charts.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Pictures.h"

namespace brim::pictures {

struct Rgba {
  float r, g, b, a;
};

// A picture being drawn: shapes are inside-tests in pixel coordinates, filled with 4×4
// samples per pixel so edges come out smooth.
class Canvas {
 public:
  Canvas(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h)) {}

  template <class Inside>
  void Fill(float x0, float y0, float x1, float y1, Rgba c, Inside inside) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(w_ - 1, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(h_ - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
      for (int x = ix0; x <= ix1; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx)
            if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                       static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f))
              ++hits;
        if (hits == 0) continue;
        const float k = c.a * static_cast<float>(hits) / 16.0f;
        Rgba& d = px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
        // "Over" in straight alpha: a soft edge over nothing keeps its own colour.
        const float a = k + d.a * (1 - k);
        const float keep = d.a * (1 - k) / a;
        d = {c.r * (k / a) + d.r * keep, c.g * (k / a) + d.g * keep, c.b * (k / a) + d.b * keep, a};
      }
  }

  Picture ToPicture() const {
    Picture p;
    p.width = w_;
    p.height = h_;
    p.rgba.reserve(px_.size() * 4);
    for (const Rgba& c : px_) {
      for (float v : {c.r, c.g, c.b, c.a})
        p.rgba.push_back(static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
    }
    return p;
  }

 private:
  int w_, h_;
  std::vector<Rgba> px_;
};

inline bool InCircle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}

inline bool InTriangle(float x, float y, float ax, float ay, float bx, float by, float cx,
                       float cy) {
  const auto side = [](float px, float py, float qx, float qy, float rx, float ry) {
    return (qx - px) * (ry - py) - (qy - py) * (rx - px);
  };
  const float d1 = side(ax, ay, bx, by, x, y), d2 = side(bx, by, cx, cy, x, y),
              d3 = side(cx, cy, ax, ay, x, y);
  const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

inline bool InRoundedRect(float x, float y, float x0, float y0, float x1, float y1, float r) {
  if (x < x0 || x > x1 || y < y0 || y > y1) return false;
  const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
  return InCircle(x, y, cx, cy, r);
}

// Within `r` of the segment from (ax, ay) to (bx, by): a stroke with round ends.
inline bool InCapsule(float x, float y, float ax, float ay, float bx, float by, float r) {
  const float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  const float t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.0f, 1.0f) : 0.0f;
  return InCircle(x, y, ax + t * dx, ay + t * dy, r);
}

}  // namespace brim::pictures
