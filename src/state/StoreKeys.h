// The keys of the preference store: every value the player keeps, by the name it is
// stored under. Stored files rely on these names; they never change.
#pragma once

#include <cstdint>
#include <string>

namespace brim::keys {

inline constexpr const char* kPoint = "Point";                      // the balance, points
inline constexpr const char* kBallSkin = "BallSkin";                // the skin in use
inline constexpr const char* kIndex = "Index";                      // filled saved-set slots
inline constexpr const char* kDailyMiniGameHP = "dailyMiniGameHP";  // the day's hearts left
inline constexpr const char* kTime = "Time";  // the last play, as a stored instant
inline constexpr const char* kDailyCheckTime = "DailyCheckTime";  // the last daily reward taken
inline constexpr const char* kMyTickets = "MyTickets";            // the kept tickets, one line each

// A saved set's slot: "Numbers_1" … "Numbers_10".
inline std::string NumbersSlot(int32_t slot) { return "Numbers_" + std::to_string(slot); }

}  // namespace brim::keys
