// The bars around the canvas in the browser. A phone's screen is taller than the 9:16
// canvas, so the canvas leaves bars above and below it; they are painted in the colour
// the canvas shows along its top and its bottom edge (the header band, the bottom bar
// or sheet, dimmed under a modal card as the canvas is), so the game's bands reach the
// screen's edges. The colour is that of the UI's plain images over the middle of the
// edge, composited in drawing order over the backdrop (pictures and texts left out).
#pragma once

#include "platform/Math.h"
#include "platform/window/CanvasMapping.h"

namespace brim {

class Engine;

// The composited colour of the UI's plain images at canvas point (x, y), over `below`.
Color CanvasColorAt(Engine& engine, float x, float y, Color below);

// Paints the bars above and below the canvas (none when the window is not taller than
// the canvas); after the frame is drawn. Needs the GL context current.
void PaintBars(Engine& engine, const CanvasMapping& map, int drawableWidth, int drawableHeight,
               Color below);

}  // namespace brim
