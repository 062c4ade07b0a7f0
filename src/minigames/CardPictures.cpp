/*
 * Paints the deck from geometry alone: each shape is a test that says whether a point lies inside,
 * and Canvas::Fill colours the points of a box that pass it. Later fills cover earlier ones, so
 * the order of the calls is the layering. DrawAll walks the slot names and has Back or Face build
 * each absent picture; Face puts down the card, the corner ranks and suits, and then one large
 * pip, a pip layout or two court halves. Turned parts reuse the upright drawing through a flip
 * flag.
 */
#include "minigames/CardPictures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/PictureCanvas.h"
#include "platform/Pictures.h"

namespace brim::cards {

namespace {

using namespace pictures;

constexpr Rgba kPaper{0.99f, 0.98f, 0.95f, 1};
constexpr Rgba kEdge{0.55f, 0.55f, 0.60f, 1};
constexpr Rgba kRed{0.80f, 0.08f, 0.12f, 1};
constexpr Rgba kBlack{0.08f, 0.08f, 0.12f, 1};
constexpr Rgba kGold{0.93f, 0.72f, 0.15f, 1};
constexpr Rgba kSkin{0.98f, 0.84f, 0.70f, 1};
constexpr Rgba kBlue{0.13f, 0.25f, 0.55f, 1};
constexpr Rgba kBackBlue{0.12f, 0.20f, 0.45f, 1};
constexpr Rgba kBackLine{0.40f, 0.55f, 0.85f, 1};

// The order counts: DrawAll casts the run number 0 to 3 to this type, and SlotNames picks the suit
// letter by the same number. Changing one order alone would store a face under another suit's
// name.
enum class Suit { Spade, Heart, Diamond, Club };

// The suit shape in unit coordinates (u right, v down, both in [-1, 1]).
bool InSuit(Suit suit, float u, float v) {
  switch (suit) {
    case Suit::Heart:
      return InCircle(u, v, -0.48f, -0.35f, 0.52f) || InCircle(u, v, 0.48f, -0.35f, 0.52f) ||
             InTriangle(u, v, -0.98f, -0.18f, 0.98f, -0.18f, 0.0f, 0.98f);
    case Suit::Diamond:
      return std::fabs(u) / 0.78f + std::fabs(v) <= 1.0f;
    case Suit::Spade:
      return InCircle(u, v, -0.48f, 0.22f, 0.50f) || InCircle(u, v, 0.48f, 0.22f, 0.50f) ||
             InTriangle(u, v, -0.97f, 0.08f, 0.97f, 0.08f, 0.0f, -1.0f) ||
             InTriangle(u, v, 0.0f, 0.3f, -0.36f, 1.0f, 0.36f, 1.0f);
    case Suit::Club:
      return InCircle(u, v, 0.0f, -0.5f, 0.42f) || InCircle(u, v, -0.5f, 0.12f, 0.42f) ||
             InCircle(u, v, 0.5f, 0.12f, 0.42f) || InCircle(u, v, 0.0f, -0.02f, 0.26f) ||
             InTriangle(u, v, 0.0f, 0.0f, -0.34f, 1.0f, 0.34f, 1.0f);
  }
  return false;
}

// Draws a suit of half-size `s` centred at (cx, cy); `flip` turns it upside down.
void Pip(Canvas& c, Suit suit, float cx, float cy, float s, bool flip, Rgba color) {
  c.Fill(cx - s, cy - s, cx + s, cy + s, color, [=](float x, float y) {
    // Dividing by s brings the box to the [-1, 1] that InSuit expects, so s must not be 0.
    // Negating both coordinates is a half turn.
    float u = (x - cx) / s, v = (y - cy) / s;
    if (flip) u = -u, v = -v;
    return InSuit(suit, u, v);
  });
}

// A 5 × 7 pixel font for the ranks: each row a 5-bit mask, the high bit on the left.
const uint8_t* Glyph(char ch) {
  static const uint8_t kA[7] = {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11};
  static const uint8_t kJ[7] = {0x07, 0x02, 0x02, 0x02, 0x12, 0x12, 0x0C};
  static const uint8_t kQ[7] = {0x0E, 0x11, 0x11, 0x11, 0x15, 0x12, 0x0D};
  static const uint8_t kK[7] = {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11};
  static const uint8_t kDigits[10][7] = {
      {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}, {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},
      {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}, {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},
      {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},
      {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}, {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},
      {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}};
  switch (ch) {
    case 'A':
      return kA;
    case 'J':
      return kJ;
    case 'Q':
      return kQ;
    case 'K':
      return kK;
    default:
      return ch >= '0' && ch <= '9' ? kDigits[ch - '0'] : kA;
  }
}

// Writes `text` with its top-left at (x, y), `cell` pixels per font pixel; `flip`
// writes it turned half a turn about that corner's opposite, for the lower corner.
void Print(Canvas& c, const std::string& text, float x, float y, float cell, bool flip,
           Rgba color) {
  // Five columns and one blank: at cell 3.4 the next character starts 20.4 pixels on. With flip,
  // (x, y) is the lower right end of the text and the characters run left from it.
  const float advance = 6 * cell;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t* g = Glyph(text[i]);
    for (int row = 0; row < 7; ++row)
      for (int col = 0; col < 5; ++col) {
        // 0x10 is the leftmost of the five bits: 0x0E, 01110 in binary, sets columns 1 to 3.
        if (!(g[row] & (0x10 >> col))) continue;
        float px = x + static_cast<float>(i) * advance + static_cast<float>(col) * cell;
        float py = y + static_cast<float>(row) * cell;
        // px and py are the cell's left and top edges, so the turned cell steps back one more:
        // column 0 covers x - cell to x.
        if (flip)
          px = x - static_cast<float>(i) * advance - static_cast<float>(col + 1) * cell,
          py = y - static_cast<float>(row + 1) * cell;
        const float r = cell * 0.35f;
        c.Fill(px, py, px + cell, py + cell, color, [=](float sx, float sy) {
          return InRoundedRect(sx, sy, px, py, px + cell, py + cell, r);
        });
      }
  }
}

// SlotNames builds the sprite names from this text too, so a change here renames pictures as well
// as altering the corners.
std::string RankText(int rank) {
  switch (rank) {
    case 1:
      return "A";
    case 11:
      return "J";
    case 12:
      return "Q";
    case 13:
      return "K";
    default:
      return std::to_string(rank);
  }
}

// Pip centres of the number cards in a [-1, 1] box: x in columns -1, 0, 1.
std::vector<std::pair<float, float>> PipLayout(int rank) {
  using P = std::pair<float, float>;
  // With rows at -1, -t, t and 1, the two single pips of the ten go to -2t and 2t, halfway between
  // two rows: (-1 - 1/3) / 2 = -2/3.
  const float t = 1.0f / 3.0f;
  switch (rank) {
    case 2:
      return {P{0, -1}, P{0, 1}};
    case 3:
      return {P{0, -1}, P{0, 0}, P{0, 1}};
    case 4:
      return {P{-1, -1}, P{1, -1}, P{-1, 1}, P{1, 1}};
    case 5:
      return {P{-1, -1}, P{1, -1}, P{0, 0}, P{-1, 1}, P{1, 1}};
    case 6:
      return {P{-1, -1}, P{1, -1}, P{-1, 0}, P{1, 0}, P{-1, 1}, P{1, 1}};
    case 7:
      return {P{-1, -1}, P{1, -1}, P{0, -0.5f}, P{-1, 0}, P{1, 0}, P{-1, 1}, P{1, 1}};
    case 8:
      return {P{-1, -1}, P{1, -1}, P{0, -0.5f}, P{-1, 0}, P{1, 0}, P{0, 0.5f}, P{-1, 1}, P{1, 1}};
    case 9:
      return {P{-1, -1}, P{1, -1}, P{-1, -t}, P{1, -t}, P{0, 0},
              P{-1, t},  P{1, t},  P{-1, 1},  P{1, 1}};
    default:
      return {P{-1, -1}, P{1, -1}, P{0, -2 * t}, P{-1, -t}, P{1, -t},
              P{-1, t},  P{1, t},  P{0, 2 * t},  P{-1, 1},  P{1, 1}};
  }
}

// Half a court figure in the upper half of the frame (x0..x1, y0..ymid); drawn twice,
// the second time turned half a turn, as court cards are.
void CourtHalf(Canvas& c, int rank, Suit suit, Rgba ink, float x0, float y0, float x1, float ym,
               bool flip) {
  const float cx = (x0 + x1) / 2, w = x1 - x0, h = ym - y0;
  const auto map = [=](float u, float v) {  // u in [-1, 1] across, v in [0, 1] down to the middle
    const float x = cx + u * w / 2, y = y0 + v * h;
    return flip ? std::pair<float, float>{2 * cx - x, 2 * ym - y} : std::pair<float, float>{x, y};
  };
  // Draws one part, given as a test in figure coordinates. The half turn about (cx, ym) is its own
  // inverse, so a flipped pixel is turned back and tested against the same upright shape; the box
  // to fill moves below ym with it.
  const auto shape = [&](Rgba color, auto inside) {  // inside(u, v)
    c.Fill(x0, flip ? ym : y0, x1, flip ? 2 * ym - y0 : ym, color, [=](float x, float y) {
      float px = x, py = y;
      if (flip) px = 2 * cx - x, py = 2 * ym - y;
      return inside((px - cx) / (w / 2), (py - y0) / h);
    });
  };
  (void)map;
  // Robe: a trapezoid down to the middle, with a gold band.
  shape(ink,
        [](float u, float v) { return v >= 0.62f && std::fabs(u) <= 0.35f + (v - 0.62f) * 1.4f; });
  shape(kGold, [](float u, float v) { return v >= 0.62f && std::fabs(u) <= 0.08f; });
  // Head.
  shape(kSkin, [](float u, float v) {
    return (u * u) / 0.09f + ((v - 0.46f) * (v - 0.46f)) / 0.022f <= 1.0f;
  });
  // Eyes and mouth.
  shape(kBlack, [](float u, float v) {
    // v is stretched by 2.2 because the half frame is about twice as high as half its width (77 to
    // 37 pixels); without it the eyes would be tall ovals.
    return InCircle(u, v * 2.2f, -0.1f, 0.43f * 2.2f, 0.05f) ||
           InCircle(u, v * 2.2f, 0.1f, 0.43f * 2.2f, 0.05f);
  });
  shape(kRed, [](float u, float v) { return std::fabs(u) <= 0.08f && v >= 0.53f && v <= 0.55f; });
  if (rank == 13) {  // king: a three-pointed crown and a beard
    shape(kGold, [](float u, float v) {
      if (std::fabs(u) > 0.32f || v > 0.33f) return false;
      if (v >= 0.25f) return true;
      // |u| = 0 gives k = 1, 0.16 gives 0 and just under 0.32 nearly 1, so the crown's edge peaks
      // at v = 0.10 in the middle and at both ends and drops to 0.25 between them.
      const float k =
          std::fabs(std::fmod(std::fabs(u) + 0.32f, 0.32f) - 0.16f) / 0.16f;  // 1 at the points
      return v >= 0.25f - 0.15f * k;
    });
    shape({0.55f, 0.35f, 0.2f, 1}, [](float u, float v) {
      return v >= 0.55f && v <= 0.62f && std::fabs(u) <= 0.26f - (v - 0.55f) * 2.0f;
    });
  } else if (rank == 12) {  // queen: hair and a tiara with a jewel
    shape({0.45f, 0.28f, 0.12f, 1}, [](float u, float v) {
      return v >= 0.3f && v <= 0.62f && std::fabs(u) <= 0.36f && std::fabs(u) >= 0.26f;
    });
    shape(kGold, [](float u, float v) {
      return (v >= 0.27f && v <= 0.33f && std::fabs(u) <= 0.3f) ||
             InCircle(u, v, 0.0f, 0.24f, 0.07f);
    });
    shape(kRed, [](float u, float v) { return InCircle(u, v, 0.0f, 0.24f, 0.035f); });
  } else {  // jack: a cap with a feather
    shape(ink, [](float u, float v) {
      return v >= 0.22f && v <= 0.34f && std::fabs(u) <= 0.34f - (0.34f - v);
    });
    shape(kGold,
          [](float u, float v) { return InTriangle(u, v, 0.2f, 0.28f, 0.62f, 0.04f, 0.3f, 0.3f); });
  }
  // The suit beside the figure.
  const auto [px, py] = map(-0.72f, 0.22f);
  Pip(c, suit, px, py, w * 0.09f, flip, ink);
}

Picture Face(Suit suit, int rank) {
  const float W = kPictureWidth, H = kPictureHeight;
  Canvas c(kPictureWidth, kPictureHeight);
  c.Fill(0, 0, W, H, kEdge, [=](float x, float y) { return InRoundedRect(x, y, 0, 0, W, H, 12); });
  c.Fill(0, 0, W, H, kPaper,
         [=](float x, float y) { return InRoundedRect(x, y, 2, 2, W - 2, H - 2, 10); });
  const Rgba ink = suit == Suit::Heart || suit == Suit::Diamond ? kRed : kBlack;
  const std::string rankText = RankText(rank);
  // The 10 needs the smaller cell: at 3.4 its two digits would reach x = 45.4 and y = 32.8, into
  // the box of the upper left pip, which starts at (31, 29). At 2.6 they end at y = 27.2, above
  // it.
  const float cell = rankText.size() > 1 ? 2.6f : 3.4f;
  Print(c, rankText, 8, 9, cell, false, ink);
  Print(c, rankText, W - 8, H - 9, cell, true, ink);
  // The height is worked out from cell 3.4 for the 10 as well, so the corner suit sits at the same
  // place on every card. Its width, 17, equals one glyph of 5 x 3.4.
  Pip(c, suit, 8 + 8.5f, 9 + 7 * 3.4f + 13, 8.5f, false, ink);
  Pip(c, suit, W - 8 - 8.5f, H - 9 - 7 * 3.4f - 13, 8.5f, true, ink);

  if (rank == 1) {
    Pip(c, suit, W / 2, H / 2, 34, false, ink);
  } else if (rank <= 10) {
    // The centre is (75, 105), so the pip at (-1, 1) lands on (45, 167). Pips below the middle are
    // turned over; the limit of 0.01 keeps the middle row upright.
    const float cx = W / 2, cy = H / 2, dx = 30, dy = 62;
    for (const auto& [u, v] : PipLayout(rank))
      Pip(c, suit, cx + u * dx, cy + v * dy, 14, v > 0.01f, ink);
  } else {
    const float x0 = 36, y0 = 26, x1 = W - 36, y1 = H - 26, ym = H / 2;
    c.Fill(x0, y0, x1, y1, ink,
           [=](float x, float y) { return InRoundedRect(x, y, x0, y0, x1, y1, 6); });
    c.Fill(x0, y0, x1, y1, {0.97f, 0.93f, 0.80f, 1}, [=](float x, float y) {
      return InRoundedRect(x, y, x0 + 2, y0 + 2, x1 - 2, y1 - 2, 5);
    });
    // The red component tells the two inks apart, 0.80 against 0.08. CourtHalf uses the robe
    // colour for the suit beside the figure too, so on spades and clubs that one is blue.
    const Rgba robe = ink.r > 0.5f ? kRed : kBlue;
    CourtHalf(c, rank, suit, robe, x0 + 2, y0 + 2, x1 - 2, ym, false);
    CourtHalf(c, rank, suit, robe, x0 + 2, y0 + 2, x1 - 2, ym, true);
    c.Fill(x0, ym - 1, x1, ym + 1, ink, [=](float, float y) { return std::fabs(y - ym) <= 0.8f; });
  }
  return c.ToPicture();
}

Picture Back() {
  const float W = kPictureWidth, H = kPictureHeight;
  Canvas c(kPictureWidth, kPictureHeight);
  c.Fill(0, 0, W, H, kEdge, [=](float x, float y) { return InRoundedRect(x, y, 0, 0, W, H, 12); });
  c.Fill(0, 0, W, H, kPaper,
         [=](float x, float y) { return InRoundedRect(x, y, 2, 2, W - 2, H - 2, 10); });
  c.Fill(0, 0, W, H, kBackBlue,
         [=](float x, float y) { return InRoundedRect(x, y, 9, 9, W - 9, H - 9, 7); });
  // A lattice of thin diagonal lines inside a frame.
  c.Fill(14, 14, W - 14, H - 14, kBackLine, [=](float x, float y) {
    if (!InRoundedRect(x, y, 15, 15, W - 15, H - 15, 5)) return false;
    // 1600 is a multiple of 16 larger than the height, so the sum stays positive. fmod keeps the
    // sign of its first argument, and a negative b would pass the test below and fill the lower
    // left with solid colour.
    const float a = std::fmod(x + y, 16.0f), b = std::fmod(x - y + 1600.0f, 16.0f);
    return a < 1.6f || b < 1.6f;
  });
  c.Fill(W / 2 - 26, H / 2 - 26, W / 2 + 26, H / 2 + 26, kGold, [=](float x, float y) {
    return std::fabs(x - W / 2) / 26 + std::fabs(y - H / 2) / 26 <= 1.0f;
  });
  Pip(c, Suit::Spade, W / 2, H / 2, 12, false, kBackBlue);
  return c.ToPicture();
}

}  // namespace

const std::array<std::string, kSlots>& SlotNames() {
  static const std::array<std::string, kSlots> names = [] {
    std::array<std::string, kSlots> n;
    n[0] = kBackName;
    const char suits[4] = {'S', 'H', 'D', 'C'};
    // The queen of hearts, s = 1 and r = 12, goes to slot 1 + 13 + 12 - 1 = 25 as "card_HQ";
    // DrawAll finds the slot by the same sum.
    for (int s = 0; s < 4; ++s)
      for (int r = 1; r <= 13; ++r)
        n[static_cast<size_t>(1 + s * 13 + r - 1)] = std::string("card_") + suits[s] + RankText(r);
    return n;
  }();
  return names;
}

void DrawAll(Pictures& pictures) {
  const auto& names = SlotNames();
  if (!pictures.Has(names[0])) pictures.Put(names[0], Back());
  for (int s = 0; s < 4; ++s)
    for (int r = 1; r <= 13; ++r) {
      const std::string& name = names[static_cast<size_t>(1 + s * 13 + r - 1)];
      if (!pictures.Has(name)) pictures.Put(name, Face(static_cast<Suit>(s), r));
    }
}

}  // namespace brim::cards
