// Local dates and times as the device's wall clock shows them, and the stored form of such
// an instant in the preference store ("Time", "DailyCheckTime").
//
// Stored form: the decimal text of a signed 64-bit integer.
//   bit 63     1 — a local-time value
//   bit 62     0, except for an instant whose UTC tick count is negative (possible only in
//              the first day of year 1, east of UTC): then the count is stored plus 2^62 in
//              bits 61-0 and bit 62 is 1, so the whole value equals the negative count
//   bits 61-0  the instant in UTC: 100-ns ticks since 0001-01-01 00:00:00 UTC
// Writing converts the local time to UTC with the zone's offset at that local time; reading
// converts back with the offset the device's zone has at the stored UTC instant, so a value
// written in winter and read in summer shows the wall-clock time it was written with.
//
// Everything here is a pure function of its arguments and the device's zone; nothing reads
// the clock except CurrentLocalDateTime, and only through the Device.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace brim {

class Device;

// A calendar date and time of day, field by field.
struct CivilDateTime {
  int year = 1;    // 1..9999
  int month = 1;   // 1..12
  int day = 1;     // 1..days in the month (leap years of the Gregorian calendar)
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59
  int tick = 0;    // 100-ns units within the second, 0..9999999

  bool operator==(const CivilDateTime&) const = default;
};

// A wall-clock date and time with no zone attached, in 100-ns ticks since 0001-01-01
// 00:00:00 of that wall clock. Invariant: within 0001-01-01 00:00:00 .. 9999-12-31
// 23:59:59.9999999; every way of making one checks it.
class LocalDateTime {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  // Ticks from 0001-01-01 00:00:00 to 1970-01-01 00:00:00.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  LocalDateTime() = default;  // 0001-01-01 00:00:00

  // nullopt outside the range above.
  static std::optional<LocalDateTime> FromTicks(int64_t ticks);
  // nullopt for a field out of its range or a day the month does not have.
  static std::optional<LocalDateTime> FromCivil(const CivilDateTime& civil);
  // Microseconds since 1970-01-01 00:00:00 local, the form of the Device functions.
  static std::optional<LocalDateTime> FromLocalUnixMicros(int64_t localMicros);

  int64_t Ticks() const { return ticks_; }
  CivilDateTime Civil() const;
  // Microseconds since 1970-01-01 00:00:00 local, rounded down.
  int64_t LocalUnixMicros() const;

  auto operator<=>(const LocalDateTime&) const = default;

 private:
  explicit LocalDateTime(int64_t ticks) : ticks_(ticks) {}

  int64_t ticks_ = 0;
};

// The device's clock as local wall-clock time. A clock outside years 1..9999 is no real
// clock; it is clamped to the nearest end of the range.
LocalDateTime CurrentLocalDateTime(const Device& device);

// later - earlier in wall-clock seconds, fractions included: a day across a daylight-saving
// change is 86400 s although 23 or 25 hours passed. Negative when later is earlier.
double WallClockSecondsBetween(LocalDateTime later, LocalDateTime earlier);

// The text form for logs and messages: "2024-01-01 09:00:00" (fraction of the second dropped).
std::string FormatLocalDateTime(LocalDateTime time);
// The text form with the fraction when there is one ("2024-01-01 09:00:00.5000000"), for
// diagnostics and test output.
std::ostream& operator<<(std::ostream& out, LocalDateTime time);

// Strictly "YYYY-MM-DDTHH:MM:SS": exactly those 19 characters, ASCII digits, every field in
// range (no year 0000, no 24:00:00, no leap second). nullopt otherwise.
std::optional<LocalDateTime> ParseIsoLocal(const std::string& text);

// The stored form of a local time (see the top of this file). A device reporting an offset
// of a day or more is not a real zone: the UTC tick count is then held to one day either side
// of the calendar, the range DecodeStoredInstant reads.
std::string EncodeStoredInstant(const Device& device, LocalDateTime time);

// Reads a stored form back as the device's local time. nullopt — the caller treats the value
// as missing — when the text is not exactly an optional '-' and decimal digits fitting a
// signed 64-bit integer, or when the instant lies outside the calendar on this device.
// Values without bit 63 are read by their two top bits:
//   bit 62 set   bits 61-0 are UTC ticks, converted to local time like a local-time value
//                (without the negative-count rule, which only a local-time value uses);
//   bit 62 clear bits 61-0 are wall-clock ticks of no zone, taken as local time unchanged.
std::optional<LocalDateTime> DecodeStoredInstant(const Device& device, const std::string& text);

}  // namespace brim
