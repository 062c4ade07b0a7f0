// The pictures of the rock-scissors-paper machine, drawn by the game itself into
// Pictures: the three hands the machine shows and the hand controls wear, a heart, and
// a lit roulette lamp.
#pragma once

#include <array>
#include <string>

namespace brim {

class Pictures;

namespace rsp {

inline constexpr int kHandSize = 200;  // pixels, square
inline constexpr int kHeartSize = 80;  // pixels, square
inline constexpr int kLampSize = 96;   // pixels, square
inline constexpr const char* kHeartName = "rsp_heart";
inline constexpr const char* kLampName = "rsp_lamp";

// The hands' picture names in the machine's order: rock, scissors, paper.
const std::array<std::string, 3>& HandNames();

// Draws the pictures that are not in `pictures` yet (once per run).
void DrawAll(Pictures& pictures);

}  // namespace rsp
}  // namespace brim
