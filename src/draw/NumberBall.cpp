/*
 * Colours lottery balls from the text they show and deals a saved set out to a row of them.
 * NumberBall reads its text on enable and on each update, parses it with BallNumberOf and looks up
 * the palette with BallColor. NumberBallRow splits its source text at spaces and writes one piece
 * into each ball's text, so a NumberBall on that text colours itself from the result. The contrast
 * functions stand apart from this path.
 */
#include "draw/NumberBall.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/Object.h"
#include "platform/ui/Widgets.h"

namespace brim {

std::optional<Color> BallColor(int number, const BallPalette& palette) {
  if (number < 1 || number > 45) return std::nullopt;
  // Integer division picks the range: 10 gives 9 / 10 = 0, 11 gives 1, and 45 gives 44 / 10 = 4,
  // the last entry.
  return palette[static_cast<size_t>((number - 1) / 10)];
}

namespace {

float Linear(float channel) {
  const float c = std::clamp(channel, 0.0f, 1.0f);
  // This is the sRGB decoding curve; the luminance weights apply to linear light, not to stored
  // channel values.
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

float Luminance(Color c) {
  return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b);
}

}  // namespace

float ContrastRatio(Color a, Color b) {
  const float la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color BallInk(Color ball) {
  // On a tie the light ink wins.
  return ContrastRatio(ball, kBallInkLight) >= ContrastRatio(ball, kBallInkDark) ? kBallInkLight
                                                                                 : kBallInkDark;
}

std::optional<int> BallNumberOf(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(' ');
  int value = 0;
  const char* begin = text.data() + first;
  const char* end = text.data() + last + 1;
  const auto [stop, ec] = std::from_chars(begin, end, value);
  // Parsing must use up the trimmed text, so "7 8" and "7a" are rejected although a number was
  // read first.
  if (ec != std::errc() || stop != end || value < 1 || value > 45) return std::nullopt;
  return value;
}

void NumberBall::OnEnable() { Apply(); }

void NumberBall::Update() { Apply(); }

void NumberBall::RemapReferences(const CloneMap& map) { number = map.Map(number); }

void NumberBall::Apply() {
  Text* text = number.Get();
  Image* image = object().GetComponent<Image>();
  if (!text || !image) return;
  const std::optional<int> n = held ? std::nullopt : BallNumberOf(text->text());
  const std::optional<Color> colour = n ? BallColor(*n, palette) : std::nullopt;
  image->color = colour ? *colour : emptyColor;
  // The whole ink is assigned on each pass, which restores the alpha that holding the ball set to
  // 0.
  text->color = n && *n <= 10 ? darkInk : lightInk;
  if (held) text->color.a = 0;
}

void NumberBallRow::OnEnable() { Apply(); }

void NumberBallRow::Update() { Apply(); }

void NumberBallRow::RemapReferences(const CloneMap& map) {
  source = map.Map(source);
  for (Ref<Text>& ball : balls) ball = map.Map(ball);
}

void NumberBallRow::Apply() {
  const Text* text = source.Get();
  const std::string now = text ? text->text() : std::string();
  // applied_ lets the first pass through even when the source is empty, since shown_ also starts
  // empty. After that, the balls are rewritten only when the source changes.
  if (applied_ && now == shown_) return;
  applied_ = true;
  shown_ = now;
  size_t at = 0;
  for (Ref<Text>& ball : balls) {
    while (at < now.size() && now[at] == ' ') ++at;
    const size_t end = std::min(now.find(' ', at), now.size());
    // With "25 8" and three balls the pieces are "25", "8" and a space, which BallNumberOf reads
    // as no number.
    SetLabel(ball, at < end ? now.substr(at, end - at) : std::string(" "));
    at = end;
  }
}

}  // namespace brim
