#include "minigames/RSPPictures.h"

#include <cmath>
#include <vector>

#include "platform/PictureCanvas.h"
#include "platform/Pictures.h"

namespace brim::rsp {

namespace {

using namespace pictures;

constexpr Rgba kSkin{0.99f, 0.80f, 0.58f, 1};
constexpr Rgba kSkinLine{0.55f, 0.30f, 0.16f, 1};
constexpr Rgba kCuff{0.20f, 0.50f, 0.85f, 1};
constexpr Rgba kHeartRed{0.92f, 0.16f, 0.26f, 1};
constexpr Rgba kShine{1, 1, 1, 0.55f};

// One part of a hand: a stroke (finger, thumb, wrist) or a rounded block (palm).
struct Part {
  bool block;
  float ax, ay, bx, by, r;  // stroke: ends and radius; block: corners and corner radius
};

bool InPart(const Part& p, float x, float y, float grow) {
  if (p.block)
    return InRoundedRect(x, y, p.ax - grow, p.ay - grow, p.bx + grow, p.by + grow, p.r + grow);
  return InCapsule(x, y, p.ax, p.ay, p.bx, p.by, p.r + grow);
}

// Each part drawn in turn, its outline first: a later finger's outline separates it
// from what lies beneath, as a drawn hand's lines do.
Picture Hand(const std::vector<Part>& parts) {
  constexpr float kLine = 5.0f;
  Canvas c(kHandSize, kHandSize);
  const auto fill = [&c](const Part& p, float grow, Rgba color) {
    c.Fill(0, 0, kHandSize, kHandSize, color,
           [&p, grow](float x, float y) { return InPart(p, x, y, grow); });
  };
  // The sleeve's cuff under the wrist, so the hand reads the right way up.
  const Part cuff{true, 62, 176, 138, 199, 6};
  fill(cuff, kLine, kSkinLine);
  fill(cuff, 0, kCuff);
  for (const Part& p : parts) {
    fill(p, kLine, kSkinLine);
    fill(p, 0, kSkin);
  }
  return c.ToPicture();
}

Picture Rock() {
  return Hand({{true, 58, 78, 148, 172, 26},  // palm and the back of the curled fingers
               {false, 72, 76, 72, 96, 14},
               {false, 97, 72, 97, 94, 14},
               {false, 122, 72, 122, 94, 14},
               {false, 145, 80, 145, 98, 12},
               {false, 52, 118, 116, 132, 15}});  // the thumb across the fingers
}

Picture Scissors() {
  return Hand({{true, 60, 104, 148, 174, 26},
               {false, 86, 112, 56, 26, 13},    // index finger
               {false, 110, 110, 134, 22, 13},  // middle finger
               {false, 124, 104, 124, 120, 13},
               {false, 146, 110, 146, 124, 11},
               {false, 54, 140, 114, 150, 15}});
}

Picture Paper() {
  return Hand({{true, 60, 90, 146, 172, 28},
               {false, 66, 136, 26, 98, 13},  // thumb
               {false, 76, 96, 62, 22, 12},   // index
               {false, 100, 94, 100, 12, 12.5f},
               {false, 124, 96, 138, 22, 12},
               {false, 142, 110, 170, 54, 10}});  // little finger
}

Picture Heart() {
  const float s = kHeartSize;
  Canvas c(kHeartSize, kHeartSize);
  const auto heart = [s](float x, float y, float grow) {
    const float u = (x - s / 2) / (s * 0.46f + grow), v = (y - s * 0.52f) / (s * 0.46f + grow);
    return InCircle(u, v, -0.48f, -0.35f, 0.52f) || InCircle(u, v, 0.48f, -0.35f, 0.52f) ||
           InTriangle(u, v, -0.98f, -0.18f, 0.98f, -0.18f, 0.0f, 0.98f);
  };
  c.Fill(0, 0, s, s, {0.45f, 0.04f, 0.10f, 1}, [&](float x, float y) { return heart(x, y, 3); });
  c.Fill(0, 0, s, s, kHeartRed, [&](float x, float y) { return heart(x, y, 0); });
  c.Fill(0, 0, s, s, kShine, [s](float x, float y) {
    return InCapsule(x, y, s * 0.26f, s * 0.30f, s * 0.34f, s * 0.22f, s * 0.06f);
  });
  return c.ToPicture();
}

// A lit lamp: a soft glow round a bright core with a highlight.
Picture Lamp() {
  const float s = kLampSize, m = s / 2;
  Canvas c(kLampSize, kLampSize);
  for (int ring = 0; ring < 6; ++ring) {
    const float r = m - static_cast<float>(ring) * 3.0f;
    c.Fill(0, 0, s, s, {1.0f, 0.85f, 0.30f, 0.12f},
           [=](float x, float y) { return InCircle(x, y, m, m, r); });
  }
  c.Fill(0, 0, s, s, {0.95f, 0.55f, 0.05f, 1},
         [=](float x, float y) { return InCircle(x, y, m, m, s * 0.32f); });
  c.Fill(0, 0, s, s, {1.0f, 0.90f, 0.35f, 1},
         [=](float x, float y) { return InCircle(x, y, m, m, s * 0.27f); });
  c.Fill(0, 0, s, s, {1, 1, 0.92f, 0.85f},
         [=](float x, float y) { return InCircle(x, y, m - 8, m - 8, s * 0.08f); });
  return c.ToPicture();
}

}  // namespace

const std::array<std::string, 3>& HandNames() {
  static const std::array<std::string, 3> names{"rsp_rock", "rsp_scissors", "rsp_paper"};
  return names;
}

void DrawAll(Pictures& pictures) {
  const auto& hands = HandNames();
  if (!pictures.Has(hands[0])) pictures.Put(hands[0], Rock());
  if (!pictures.Has(hands[1])) pictures.Put(hands[1], Scissors());
  if (!pictures.Has(hands[2])) pictures.Put(hands[2], Paper());
  if (!pictures.Has(kHeartName)) pictures.Put(kHeartName, Heart());
  if (!pictures.Has(kLampName)) pictures.Put(kLampName, Lamp());
}

}  // namespace brim::rsp
