// The game's time scales: how fast game time runs against the clock on each screen.
#pragma once

namespace brim::time_scale {

// Menus and the mini-games: game time runs with the clock.
inline constexpr float kMenu = 1.0f;
// A draw: the machine runs three times as fast, so a draw takes about ten seconds.
inline constexpr float kDraw = 3.0f;
// For a moment after each ball reaches the exit, so the player sees it arrive.
inline constexpr float kBallDrawn = 0.8f;

}  // namespace brim::time_scale
