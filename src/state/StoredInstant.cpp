#include "state/StoredInstant.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ostream>

#include "platform/device/Device.h"

namespace brim {

namespace {

constexpr int64_t kTicksPerMicro = 10;
constexpr int64_t kMicrosPerSecond = 1'000'000;
constexpr int64_t kTicksPerDay = LocalDateTime::kTicksPerDay;
constexpr int64_t kMaxTicks = LocalDateTime::kMaxTicks;
constexpr int64_t kUnixEpochTicks = LocalDateTime::kUnixEpochTicks;

constexpr uint64_t kLocalKindBit = uint64_t{1} << 63;
constexpr uint64_t kBit62 = uint64_t{1} << 62;
constexpr uint64_t kTicksMask = kBit62 - 1;  // bits 61-0
constexpr int64_t kTicksCeiling = int64_t{1} << 62;

// UTC tick counts a stored value may hold: the calendar and one day either side, which
// covers every local time of the calendar under any real zone offset. Below zero the count
// is kept in the top day of the 62-bit field.
constexpr int64_t kMinStoredUtcTicks = -(kTicksPerDay - 1);
constexpr int64_t kMaxStoredUtcTicks = kMaxTicks + kTicksPerDay;
static_assert(kMaxStoredUtcTicks < kTicksCeiling - kTicksPerDay,
              "stored counts must not meet the wrap window");

constexpr int64_t kMinLocalUnixMicros = -kUnixEpochTicks / kTicksPerMicro;
constexpr int64_t kMaxLocalUnixMicros = (kMaxTicks - kUnixEpochTicks) / kTicksPerMicro;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days from 0001-01-01 to the given date of the proleptic Gregorian calendar, year >= 1.
int64_t DaysFromCivil(int year, int month, int day) {
  const int64_t y = year - (month <= 2 ? 1 : 0);  // years start in March, leap day last
  const int64_t era = y / 400;                    // y >= 0 here
  const int64_t yearOfEra = y - era * 400;
  const int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 306;  // 306: 0000-03-01 .. 0001-01-01
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  const int64_t z = days + 306;  // days since 0000-03-01, >= 0
  const int64_t era = z / 146097;
  const int64_t dayOfEra = z - era * 146097;
  const int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// Reads exactly `count` ASCII digits at text[pos]; the caller has checked the length.
bool ReadDigits(const std::string& text, size_t pos, size_t count, int& value) {
  value = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Local time of a UTC tick count within the stored range, by the device's offset at it.
std::optional<LocalDateTime> LocalFromUtcTicks(const Device& device, int64_t utcTicks) {
  const int64_t unixSeconds = FloorDiv(utcTicks - kUnixEpochTicks, LocalDateTime::kTicksPerSecond);
  const int64_t offsetSeconds = device.UtcOffsetSeconds(unixSeconds);
  // |utcTicks| < 2^62 and |offset| < 2^31 s = 2.2e16 ticks: no overflow.
  return LocalDateTime::FromTicks(utcTicks + offsetSeconds * LocalDateTime::kTicksPerSecond);
}

}  // namespace

std::optional<LocalDateTime> LocalDateTime::FromTicks(int64_t ticks) {
  if (ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return LocalDateTime(ticks);
}

std::optional<LocalDateTime> LocalDateTime::FromCivil(const CivilDateTime& c) {
  if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12) return std::nullopt;
  if (c.day < 1 || c.day > DaysInMonth(c.year, c.month)) return std::nullopt;
  if (c.hour < 0 || c.hour > 23 || c.minute < 0 || c.minute > 59 || c.second < 0 || c.second > 59)
    return std::nullopt;
  if (c.tick < 0 || c.tick >= kTicksPerSecond) return std::nullopt;
  const int64_t seconds =
      DaysFromCivil(c.year, c.month, c.day) * 86'400 + c.hour * 3600 + c.minute * 60 + c.second;
  return LocalDateTime(seconds * kTicksPerSecond + c.tick);
}

std::optional<LocalDateTime> LocalDateTime::FromLocalUnixMicros(int64_t localMicros) {
  if (localMicros < kMinLocalUnixMicros || localMicros > kMaxLocalUnixMicros) return std::nullopt;
  return LocalDateTime(localMicros * kTicksPerMicro + kUnixEpochTicks);
}

CivilDateTime LocalDateTime::Civil() const {
  CivilDateTime c;
  CivilFromDays(ticks_ / kTicksPerDay, c.year, c.month, c.day);
  const int64_t ticksOfDay = ticks_ % kTicksPerDay;
  const int64_t secondOfDay = ticksOfDay / kTicksPerSecond;
  c.hour = static_cast<int>(secondOfDay / 3600);
  c.minute = static_cast<int>(secondOfDay / 60 % 60);
  c.second = static_cast<int>(secondOfDay % 60);
  c.tick = static_cast<int>(ticksOfDay % kTicksPerSecond);
  return c;
}

int64_t LocalDateTime::LocalUnixMicros() const {
  return FloorDiv(ticks_ - kUnixEpochTicks, kTicksPerMicro);
}

LocalDateTime CurrentLocalDateTime(const Device& device) {
  // Held to the calendar and a day either side first, so adding the offset cannot overflow.
  const int64_t kSlackMicros = 86'400 * kMicrosPerSecond;
  const int64_t utcMicros = std::clamp(device.NowUtcMicros(), kMinLocalUnixMicros - kSlackMicros,
                                       kMaxLocalUnixMicros + kSlackMicros);
  const int64_t offsetSeconds = device.UtcOffsetSeconds(FloorDiv(utcMicros, kMicrosPerSecond));
  const int64_t localMicros = std::clamp(utcMicros + offsetSeconds * kMicrosPerSecond,
                                         kMinLocalUnixMicros, kMaxLocalUnixMicros);
  return *LocalDateTime::FromLocalUnixMicros(localMicros);
}

double WallClockSecondsBetween(LocalDateTime later, LocalDateTime earlier) {
  // Both lie in [0, kMaxTicks], so the difference fits. A whole number of seconds is a
  // multiple of 10^7 = 2^7 * 78125 ticks and converts to double exactly for every difference
  // the calendar allows, so a day is exactly 86400.
  const int64_t ticks = later.Ticks() - earlier.Ticks();
  return static_cast<double>(ticks) / static_cast<double>(LocalDateTime::kTicksPerSecond);
}

std::string FormatLocalDateTime(LocalDateTime time) {
  const CivilDateTime c = time.Civil();
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour,
                c.minute, c.second);
  return text;
}

std::ostream& operator<<(std::ostream& out, LocalDateTime time) {
  out << FormatLocalDateTime(time);
  if (const int tick = time.Civil().tick; tick != 0) {
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, ".%07d", tick);
    out << fraction;
  }
  return out;
}

std::optional<LocalDateTime> ParseIsoLocal(const std::string& text) {
  if (text.size() != 19) return std::nullopt;
  if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  CivilDateTime c;
  if (!ReadDigits(text, 0, 4, c.year) || !ReadDigits(text, 5, 2, c.month) ||
      !ReadDigits(text, 8, 2, c.day) || !ReadDigits(text, 11, 2, c.hour) ||
      !ReadDigits(text, 14, 2, c.minute) || !ReadDigits(text, 17, 2, c.second))
    return std::nullopt;
  return LocalDateTime::FromCivil(c);
}

std::string EncodeStoredInstant(const Device& device, LocalDateTime time) {
  // The device functions work in whole microseconds and whole-second offsets; the offset is
  // taken from them and applied to the exact tick count.
  const int64_t localMicros = time.LocalUnixMicros();
  const int64_t offsetMicros = localMicros - UtcMicrosFromLocal(device, localMicros);
  // |offsetMicros| < 2^31 * 10^6, so the product and the difference stay far inside int64.
  const int64_t utcTicks = std::clamp(time.Ticks() - offsetMicros * kTicksPerMicro,
                                      kMinStoredUtcTicks, kMaxStoredUtcTicks);
  uint64_t bits = kLocalKindBit;
  if (utcTicks < 0)
    bits |= kBit62 | static_cast<uint64_t>(utcTicks + kTicksCeiling);
  else
    bits |= static_cast<uint64_t>(utcTicks);
  return std::to_string(static_cast<int64_t>(bits));
}

std::optional<LocalDateTime> DecodeStoredInstant(const Device& device, const std::string& text) {
  // from_chars takes an optional '-' and digits only: no '+', no spaces, no locale.
  int64_t value = 0;
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end) return std::nullopt;

  const uint64_t bits = static_cast<uint64_t>(value);
  const int64_t raw = static_cast<int64_t>(bits & kTicksMask);
  if (bits & kLocalKindBit) {
    // The top day of the field holds negative counts, whether or not bit 62 marks them.
    const int64_t utcTicks = raw > kTicksCeiling - kTicksPerDay ? raw - kTicksCeiling : raw;
    if (utcTicks > kMaxStoredUtcTicks) return std::nullopt;
    return LocalFromUtcTicks(device, utcTicks);
  }
  if (bits & kBit62) {
    if (raw > kMaxTicks) return std::nullopt;
    return LocalFromUtcTicks(device, raw);
  }
  return LocalDateTime::FromTicks(raw);
}

}  // namespace brim
