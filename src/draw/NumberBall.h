// NumberBall: a drawn number shown as a lottery ball. The ball's image takes the colour
// of the number's range, the convention players of lottery apps know: 1-10 yellow,
// 11-20 blue, 21-30 red, 31-40 grey, 41-45 green (deep enough that white digits read
// on them at 4.5:1 or better; the machine's lottery-colours skin uses the same colours). The number
// itself is written by whoever owns the text (the exit check, a panel); the ball follows it.
//
// Hooks: OnEnable and Update read the text and colour the image and the text; a text
// that is not a ball number (empty, a space) shows the empty slot. Update is display-only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace brim {

class Text;

// The five ranges' colours, 1-10 first.
using BallPalette = std::array<Color, 5>;
inline constexpr BallPalette kDefaultBallPalette{{
    {0.98f, 0.76f, 0.13f, 1},  // 1-10 yellow
    {0.16f, 0.44f, 0.80f, 1},  // 11-20 blue
    {0.84f, 0.22f, 0.20f, 1},  // 21-30 red
    {0.42f, 0.44f, 0.49f, 1},  // 31-40 grey
    {0.18f, 0.50f, 0.24f, 1},  // 41-45 green
}};

// The colour of ball `number` (1..45); nullopt for anything else.
std::optional<Color> BallColor(int number, const BallPalette& palette = kDefaultBallPalette);

// The contrast of two colours as legibility guidelines measure it: (L1 + 0.05) / (L2 +
// 0.05) of their relative luminances, lighter first; 1 (none) to 21 (black on white).
float ContrastRatio(Color a, Color b);
// The ink a number printed on a ball of colour `ball` is drawn in: white, or a near
// black, whichever stands out more (at least 4.5:1 against any colour).
Color BallInk(Color ball);
inline constexpr Color kBallInkLight{1, 1, 1, 1};
inline constexpr Color kBallInkDark{0.02f, 0.02f, 0.03f, 1};
// The ball number a text shows ("7", " 7 "); nullopt unless it is exactly one number 1..45.
std::optional<int> BallNumberOf(const std::string& text);

class NumberBall : public ComponentOf<NumberBall> {
 public:
  BRIM_COMPONENT(NumberBall)

  Ref<Text> number;  // the number shown on the ball
  BallPalette palette = kDefaultBallPalette;
  Color emptyColor{1, 1, 1, 0.35f};       // a slot still waiting for its ball
  Color darkInk{0.12f, 0.12f, 0.18f, 1};  // the number on a light ball (yellow)
  Color lightInk{1, 1, 1, 1};             // the number on every other ball
  // While true the ball shows the empty slot, its number unseen (a drawn number that
  // waits for its turn to be revealed in front of the machine).
  bool held = false;

  void OnEnable() override;
  void Update() override;
  bool DisplayOnly() const override { return true; }  // it only colours
  void RemapReferences(const CloneMap& map) override;

 private:
  void Apply();
};

// NumberBallRow: a saved set ("25 8 26 13 18 22", written by its owner into `source`)
// shown as a row of balls: number k of the text goes to the k-th ball's text, and a
// ball with no number left shows the empty slot. Hooks: OnEnable and Update.
class NumberBallRow : public ComponentOf<NumberBallRow> {
 public:
  BRIM_COMPONENT(NumberBallRow)

  Ref<Text> source;              // the set as text, numbers separated by spaces
  std::vector<Ref<Text>> balls;  // the texts of the balls, left to right

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Apply();
  std::string shown_;  // the source text the balls show
  bool applied_ = false;
};

}  // namespace brim
