// Where the canvas sits in a window: 720 wide and as tall as the window's shape asks,
// from 1280 (9:16) to 1680 (9:21), scaled uniformly to fit and centred; only a window
// wider than 9:16 (bars at the sides) or taller than 9:21 (bars above and below) shows bars. Pixels
// are the drawable's (HiDPI-aware); the pointer arrives in window points, which may differ by a
// factor.
#pragma once

#include <algorithm>

#include "platform/Math.h"

namespace brim {

struct CanvasMapping {
  float scale = 1.0f;                  // drawable pixels per canvas pixel
  float offsetX = 0.0f;                // drawable pixels left of the canvas
  float offsetY = 0.0f;                // drawable pixels above the canvas
  float pixelsPerPoint = 1.0f;         // drawable pixels per window point
  float canvasHeight = kCanvasHeight;  // logical pixels

  static CanvasMapping Fit(int drawableWidth, int drawableHeight, int windowWidth) {
    CanvasMapping m;
    const float w = static_cast<float>(std::max(1, drawableWidth));
    const float h = static_cast<float>(std::max(1, drawableHeight));
    m.canvasHeight = std::clamp(kCanvasWidth * h / w, kCanvasHeight, kCanvasMaxHeight);
    m.scale = std::min(w / kCanvasWidth, h / m.canvasHeight);
    m.offsetX = (w - kCanvasWidth * m.scale) * 0.5f;
    m.offsetY = (h - m.canvasHeight * m.scale) * 0.5f;
    m.pixelsPerPoint = windowWidth > 0 ? w / static_cast<float>(windowWidth) : 1.0f;
    return m;
  }

  float PixelX(float canvasX) const { return offsetX + canvasX * scale; }
  float PixelY(float canvasY) const { return offsetY + canvasY * scale; }
  // The canvas rectangle in drawable pixels.
  Rect Pixels(Rect canvas) const {
    return {PixelX(canvas.x), PixelY(canvas.y), canvas.w * scale, canvas.h * scale};
  }
  int viewportX() const { return static_cast<int>(offsetX + 0.5f); }
  int viewportY() const { return static_cast<int>(offsetY + 0.5f); }
  int viewportWidth() const { return static_cast<int>(kCanvasWidth * scale + 0.5f); }
  int viewportHeight() const { return static_cast<int>(canvasHeight * scale + 0.5f); }

  // A pointer position in window points to canvas pixels (may lie outside the canvas).
  float CanvasXFromPoint(float pointX) const { return (pointX * pixelsPerPoint - offsetX) / scale; }
  float CanvasYFromPoint(float pointY) const { return (pointY * pixelsPerPoint - offsetY) / scale; }
  float PointXFromCanvas(float canvasX) const { return PixelX(canvasX) / pixelsPerPoint; }
  float PointYFromCanvas(float canvasY) const { return PixelY(canvasY) / pixelsPerPoint; }
};

}  // namespace brim
