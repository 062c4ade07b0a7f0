/*
 * Checks how a local date and time is stored as a signed 64-bit decimal text and read back in a
 * device's zone. Bits 63 and 62 of the number tell how to read it; bits 61-0 hold a count of 100
 * ns ticks from 0001-01-01, in UTC unless both flags are clear. The stored-form tests pair an
 * encode or decode with values built by At. Tests in named zones change TZ for the whole process,
 * so no other thread may use local time meanwhile. The later tests cover LocalDateTime itself:
 * fields, ticks, text and differences.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "state/StoredInstant.h"

namespace brim {
namespace {

// A device with a settable clock whose zone is either a fixed offset or the C library's
// zone (TZ).
class ZoneDevice : public Device {
 public:
  int64_t nowUtcMicros = 0;
  std::optional<int32_t> fixedOffsetSeconds;  // nullopt: the zone named by TZ

  int64_t NowUtcMicros() const override { return nowUtcMicros; }
  // The offset is asked for at a given instant, not for now. Without a fixed offset the zone's
  // rules decide, so in Berlin a second in January gives 3600 and one in July 7200.
  int32_t UtcOffsetSeconds(int64_t unixSeconds) const override {
    return fixedOffsetSeconds ? *fixedOffsetSeconds : SystemUtcOffsetSeconds(unixSeconds);
  }
  std::string Language() const override { return "en"; }
  bool OpenURL(const std::string&) override { return false; }
};

ZoneDevice FixedOffset(int32_t seconds) {
  ZoneDevice device;
  device.fixedOffsetSeconds = seconds;
  return device;
}

// Looks in TZDIR when it is set, otherwise in the usual folder. The C library takes an unknown
// zone name as UTC without an error, so a missing zone has to be noticed here.
bool ZoneInstalled(const std::string& zone) {
  const char* dir = std::getenv("TZDIR");
  return std::filesystem::exists(std::filesystem::path(dir ? dir : "/usr/share/zoneinfo") / zone);
}

// Sets TZ for the lifetime of the object and puts the previous value back.
class ScopedZone {
 public:
  explicit ScopedZone(const std::string& zone) {
    // The old value is copied into a string, because the pointer from getenv may not survive the
    // setenv below.
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", zone.c_str(), 1);
    // Some C library time functions need not look at TZ again by themselves; tzset makes the
    // change take effect.
    tzset();
  }
  ~ScopedZone() {
    // An unset TZ and an empty one mean different things, so an empty optional leads to unsetenv
    // rather than to an empty string.
    if (previous_)
      setenv("TZ", previous_->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedZone(const ScopedZone&) = delete;
  ScopedZone& operator=(const ScopedZone&) = delete;

 private:
  std::optional<std::string> previous_;
};

// Tests that run in a named zone of the C library's database; the previous TZ comes back
// after each test.
class StoredInstantZoneTest : public ::testing::Test {
 protected:
  // False when the zone's data is not installed (the test then skips).
  bool UseZone(const std::string& zone) {
    // GTEST_SKIP returns only from the function it stands in, so this helper reports false and the
    // test body does the skipping. TZ is untouched in that case.
    if (!ZoneInstalled(zone)) return false;
    scopedZone_.emplace(zone);
    return true;
  }

 private:
  std::optional<ScopedZone> scopedZone_;
};

LocalDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                 int tick = 0) {
  const std::optional<LocalDateTime> time =
      LocalDateTime::FromCivil({year, month, day, hour, minute, second, tick});
  EXPECT_TRUE(time.has_value()) << year << "-" << month << "-" << day << " " << hour << ":"
                                << minute << ":" << second;
  return time.value_or(LocalDateTime{});
}

// The UTC tick count a local-time value holds in bits 61-0.
int64_t StoredUtcTicks(const std::string& text) {
  // The mask drops the two flag bits. Counts from zero up come out as they are; a negative count
  // -n would come out as 2^62 - n.
  return static_cast<int64_t>(static_cast<uint64_t>(std::stoll(text)) & ((uint64_t{1} << 62) - 1));
}

int DaysInMonth(int year, int month) {
  if (month == 2) return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0 ? 29 : 28;
  return month == 4 || month == 6 || month == 9 || month == 11 ? 30 : 31;
}

constexpr int64_t kTicksPerSecond = LocalDateTime::kTicksPerSecond;

// --- Stored form ----------------------------------------------------------------------

TEST(StoredInstantTest, NineHoursAheadOfUtcStoresTheUtcTicksWithTheLocalFlag) {
  // 09:00 at UTC+9 is midnight UTC, tick 638396640000000000. Setting bit 63 and reading the result
  // as signed subtracts 2^63 = 9223372036854775808, which gives -8584975396854775808.
  const ZoneDevice device = FixedOffset(9 * 3600);
  const LocalDateTime written = At(2024, 1, 1, 9);
  const std::string text = EncodeStoredInstant(device, written);
  EXPECT_EQ(text, "-8584975396854775808");
  EXPECT_EQ(StoredUtcTicks(text), 638396640000000000);
  EXPECT_EQ(DecodeStoredInstant(device, text), written);
  // The value is an instant: read on a device at UTC it shows midnight.
  EXPECT_EQ(DecodeStoredInstant(FixedOffset(0), text), At(2024, 1, 1, 0));
}

TEST_F(StoredInstantZoneTest, SeoulZoneGivesTheSameStoredText) {
  if (!UseZone("Asia/Seoul")) GTEST_SKIP() << "zone data for Asia/Seoul is not installed";
  const ZoneDevice device;
  EXPECT_EQ(EncodeStoredInstant(device, At(2024, 1, 1, 9)), "-8584975396854775808");
  EXPECT_EQ(DecodeStoredInstant(device, "-8584975396854775808"), At(2024, 1, 1, 9));
}

// The device clock is set to the opposite season from the value. Winter noon in Berlin is 11:00
// UTC and would read as 13:00 with the summer offset. The extra reading at UTC is needed because
// an encoder and a decoder that both used the current offset would still round-trip.
TEST_F(StoredInstantZoneTest, ReadingUsesTheOffsetAtTheStoredInstantNotTheCurrentOne) {
  if (!UseZone("Europe/Berlin")) GTEST_SKIP() << "zone data for Europe/Berlin is not installed";
  ZoneDevice device;
  // Read in summer (UTC+2) a value written in winter (UTC+1), and the other way round.
  device.nowUtcMicros = 1721037600LL * 1000000;  // 2024-07-15 10:00:00 UTC
  const std::string winter = EncodeStoredInstant(device, At(2024, 1, 15, 12));
  EXPECT_EQ(DecodeStoredInstant(device, winter), At(2024, 1, 15, 12));
  EXPECT_EQ(DecodeStoredInstant(FixedOffset(0), winter), At(2024, 1, 15, 11));

  device.nowUtcMicros = 1705320000LL * 1000000;  // 2024-01-15 12:00:00 UTC
  const std::string summer = EncodeStoredInstant(device, At(2024, 7, 15, 12));
  EXPECT_EQ(DecodeStoredInstant(device, summer), At(2024, 7, 15, 12));
  EXPECT_EQ(DecodeStoredInstant(FixedOffset(0), summer), At(2024, 7, 15, 10));
}

// Noon on 30 March is 11:00 UTC and noon on 31 March is 10:00 UTC, so the stored counts differ by
// 23 hours while the wall clock moves by 24. WallClockSecondsBetween compares local values and
// ignores the zone.
TEST_F(StoredInstantZoneTest, ADayAcrossTheSpringChangeIsADayOfWallClockButTwentyThreeHoursOfUtc) {
  if (!UseZone("Europe/Berlin")) GTEST_SKIP() << "zone data for Europe/Berlin is not installed";
  const ZoneDevice device;
  const std::optional<LocalDateTime> before =
      DecodeStoredInstant(device, EncodeStoredInstant(device, At(2024, 3, 30, 12)));
  const std::optional<LocalDateTime> after =
      DecodeStoredInstant(device, EncodeStoredInstant(device, At(2024, 3, 31, 12)));
  ASSERT_TRUE(before && after);
  EXPECT_EQ(WallClockSecondsBetween(*after, *before), 86400.0);
  EXPECT_EQ(StoredUtcTicks(EncodeStoredInstant(device, *after)) -
                StoredUtcTicks(EncodeStoredInstant(device, *before)),
            23 * 3600 * kTicksPerSecond);
}

TEST_F(StoredInstantZoneTest, LocalTimesAroundDaylightSavingChanges) {
  if (!UseZone("Europe/Berlin")) GTEST_SKIP() << "zone data for Europe/Berlin is not installed";
  const ZoneDevice device;
  // 02:30 on 2024-03-31 does not exist; the winter offset in force before the change places
  // it at 01:30 UTC, which reads back as 03:30 summer time.
  const std::string gap = EncodeStoredInstant(device, At(2024, 3, 31, 2, 30));
  EXPECT_EQ(DecodeStoredInstant(FixedOffset(0), gap), At(2024, 3, 31, 1, 30));
  EXPECT_EQ(DecodeStoredInstant(device, gap), At(2024, 3, 31, 3, 30));
  // 02:30 on 2024-10-27 occurs twice; the first (summer) one is stored and it reads back.
  const std::string repeated = EncodeStoredInstant(device, At(2024, 10, 27, 2, 30));
  EXPECT_EQ(DecodeStoredInstant(FixedOffset(0), repeated), At(2024, 10, 27, 0, 30));
  EXPECT_EQ(DecodeStoredInstant(device, repeated), At(2024, 10, 27, 2, 30));
}

TEST(StoredInstantTest, InstantsRoundTripUnderManyZones) {
  const std::vector<LocalDateTime> instants = {
      At(1, 1, 1),  // east of UTC the UTC count goes negative
      At(1, 1, 1, 23, 59, 59, 9999999),
      At(1969, 12, 31, 23, 59, 59, 9999999),
      At(1970, 1, 1),
      At(2000, 2, 29, 12, 34, 56, 1),
      At(2024, 1, 1, 9),
      At(2024, 6, 30, 23, 59, 59, 5000000),
      At(2038, 1, 19, 3, 14, 8),
      At(9999, 12, 31, 23, 59, 59, 9999999),  // west of UTC the UTC count passes the calendar
  };
  // A leading minus means bit 63 is set, which is expected of each encoded local time whatever the
  // offset, even when the UTC count is negative.
  auto check = [&](const ZoneDevice& device, const std::string& zone) {
    for (const LocalDateTime& instant : instants) {
      SCOPED_TRACE(zone + " " + ::testing::PrintToString(instant));
      const std::string text = EncodeStoredInstant(device, instant);
      EXPECT_EQ(text[0], '-');
      EXPECT_EQ(DecodeStoredInstant(device, text), instant) << text;
    }
  };
  // Missing zones are reported after the loop, so that the fixed offsets and the installed zones
  // are checked first. A failure found by then still fails the test.
  std::string missing;
  for (int32_t offset : {0, 9 * 3600, -5 * 3600, 5 * 3600 + 45 * 60, 14 * 3600, -12 * 3600})
    check(FixedOffset(offset), "UTC" + std::to_string(offset));
  for (const char* zone :
       {"Europe/Berlin", "America/New_York", "Asia/Seoul", "Australia/Lord_Howe"}) {
    if (!ZoneInstalled(zone)) {
      missing += std::string(" ") + zone;
      continue;
    }
    ScopedZone scoped(zone);
    check(ZoneDevice{}, zone);
  }
  if (!missing.empty()) GTEST_SKIP() << "zone data not installed:" << missing;
}

// Clearing bit 62 subtracts 2^62 = 4611686018427387904 from -324000000000, giving
// -4611686342427387904. The count field is the same in both, so the negative sign comes from the
// field lying in its top day and not from bit 62.
TEST(StoredInstantTest, NegativeUtcCountsAreKeptInTheTopDayOfTheTickField) {
  const ZoneDevice device = FixedOffset(9 * 3600);
  // 0001-01-01 00:00 at UTC+9 is nine hours before the tick origin.
  const std::string text = EncodeStoredInstant(device, At(1, 1, 1));
  EXPECT_EQ(text, "-324000000000");  // bits 63 and 62 set, bits 61-0 = 2^62 - 9 h
  EXPECT_EQ(DecodeStoredInstant(device, text), At(1, 1, 1));
  // The same count with bit 62 clear reads the same.
  EXPECT_EQ(DecodeStoredInstant(device, "-4611686342427387904"), At(1, 1, 1));
  // Read at UTC it is before the calendar: no local time.
  EXPECT_EQ(DecodeStoredInstant(FixedOffset(0), text), std::nullopt);
}

// The reader takes the whole text or nothing: an optional minus and ASCII digits that fit a signed
// 64-bit number. The text with a NUL passes its length of 21, since otherwise the string would end
// at the NUL and be valid.
TEST(StoredInstantTest, MalformedTextsAreNotInstants) {
  const ZoneDevice device = FixedOffset(9 * 3600);
  const std::vector<std::string> texts = {
      "",
      "-",
      "--8584975396854775808",
      "+8584975396854775808",
      " -8584975396854775808",
      "-8584975396854775808 ",
      "-8584975396854775808\n",
      "-8584975396854775808x",
      std::string("-8584975396854775808\0", 21),
      "-85849753968547758.08",
      "-8.584975396854775808e18",
      "0x8000000000000000",
      "- 8584975396854775808",
      "\xd9\xa1\xd9\xa2",  // Arabic-Indic digits
      "9223372036854775808",
      "-9223372036854775809",
      "-99999999999999999999999999",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_EQ(DecodeStoredInstant(device, text), std::nullopt);
  }
}

TEST(StoredInstantTest, BoundaryValuesOfTheSignedRange) {
  struct Case {
    std::string text;
    int32_t offsetSeconds;
    std::optional<LocalDateTime> expected;
  };
  // An offset may carry a UTC count up to a day past the calendar, so the stored range ends at
  // kMaxTicks plus one day. At -86400 seconds that end reads as the last tick of year 9999, and
  // one tick more is refused.
  const int64_t maxStoredUtc = LocalDateTime::kMaxTicks + LocalDateTime::kTicksPerDay;
  const auto localKind = [](int64_t utcTicks) {
    return std::to_string(
        static_cast<int64_t>((uint64_t{1} << 63) | static_cast<uint64_t>(utcTicks)));
  };
  // A field of all ones means minus one tick only with bit 63 set: -1 reads as 08:59:59.9999999 at
  // UTC+9, whereas 9223372036854775807, with bit 62 alone, is refused. For the other bit 62 case,
  // 5250082658427387904 less 2^62 is 638396640000000000, midnight UTC, hence 09:00 at UTC+9.
  const std::vector<Case> cases = {
      // Only bit 63: UTC tick 0.
      {"-9223372036854775808", 9 * 3600, At(1, 1, 1, 9)},
      {"-9223372036854775808", -5 * 3600, std::nullopt},
      // Every bit: local kind, one tick before the origin.
      {"-1", 9 * 3600, At(1, 1, 1, 8, 59, 59, 9999999)},
      {"-1", 0, std::nullopt},
      // The last UTC count of the calendar, and the stored range's end.
      {localKind(LocalDateTime::kMaxTicks), -5 * 3600, At(9999, 12, 31, 18, 59, 59, 9999999)},
      {localKind(LocalDateTime::kMaxTicks), 9 * 3600, std::nullopt},
      {localKind(maxStoredUtc), -86400, At(9999, 12, 31, 23, 59, 59, 9999999)},
      {localKind(maxStoredUtc + 1), -86400, std::nullopt},
      // The largest field value that is not a negative count, far past the calendar.
      {localKind((int64_t{1} << 62) - LocalDateTime::kTicksPerDay), 0, std::nullopt},
      // Bit 62 alone: UTC ticks, converted like a local-time value.
      {"5250082658427387904", 9 * 3600, At(2024, 1, 1, 9)},
      {"9223372036854775807", 9 * 3600, std::nullopt},
      // Neither bit: wall-clock ticks of no zone, taken unchanged.
      {"0", 9 * 3600, At(1, 1, 1)},
      {"638396640000000000", 9 * 3600, At(2024, 1, 1)},
      {"3155378975999999999", -5 * 3600, At(9999, 12, 31, 23, 59, 59, 9999999)},
      {"3155378976000000000", 0, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " at offset " + std::to_string(c.offsetSeconds));
    EXPECT_EQ(DecodeStoredInstant(FixedOffset(c.offsetSeconds), c.text), c.expected);
  }
}

// The largest int32 offset, about 68 years, would put the UTC count far below zero; it stops one
// tick short of a day, at -863999999999. The other end stops at kMaxTicks plus a day,
// 3155379839999999999, and less 2^63 that is -6067992196854775809. Clamping changes the value, so
// 23:59:59 reads back with a fraction of 9999999.
TEST(StoredInstantTest, AnOffsetOfADayOrMoreIsHeldToTheStoredRange) {
  // No real zone is this far off; the UTC count stops a day short of the calendar's ends.
  EXPECT_EQ(EncodeStoredInstant(FixedOffset(std::numeric_limits<int32_t>::max()), At(1, 1, 1)),
            "-863999999999");
  EXPECT_EQ(EncodeStoredInstant(FixedOffset(std::numeric_limits<int32_t>::min()),
                                At(9999, 12, 31, 23, 59, 59)),
            "-6067992196854775809");
  EXPECT_EQ(DecodeStoredInstant(FixedOffset(-86400), "-6067992196854775809"),
            At(9999, 12, 31, 23, 59, 59, 9999999));
  // Short of the limits the offset is applied as it is.
  EXPECT_EQ(
      DecodeStoredInstant(FixedOffset(0), EncodeStoredInstant(FixedOffset(-86400), At(2024, 1, 1))),
      At(2024, 1, 2));
}

// --- Local wall-clock time ------------------------------------------------------------

TEST(StoredInstantTest, CurrentLocalTimeAppliesTheDeviceOffsetAndClampsImpossibleClocks) {
  // The clock counts microseconds of ten ticks each, so 250000 becomes 2500000 ticks. For the same
  // reason the upper clamp is kMaxTicks - 9, the last whole microsecond of year 9999. The lower
  // clamp is tick 0, which a default LocalDateTime holds.
  ZoneDevice device = FixedOffset(9 * 3600);
  device.nowUtcMicros = 1704067200LL * 1000000 + 250000;  // 2024-01-01 00:00:00.25 UTC
  EXPECT_EQ(CurrentLocalDateTime(device), At(2024, 1, 1, 9, 0, 0, 2500000));
  device.nowUtcMicros = std::numeric_limits<int64_t>::max();
  EXPECT_EQ(CurrentLocalDateTime(device), LocalDateTime::FromTicks(LocalDateTime::kMaxTicks - 9));
  device.nowUtcMicros = std::numeric_limits<int64_t>::min();
  EXPECT_EQ(CurrentLocalDateTime(device), LocalDateTime{});
}

TEST_F(StoredInstantZoneTest, CurrentLocalTimeFollowsTheZonesSummerOffset) {
  if (!UseZone("Europe/Berlin")) GTEST_SKIP() << "zone data for Europe/Berlin is not installed";
  ZoneDevice device;
  device.nowUtcMicros = 1721037600LL * 1000000;  // 2024-07-15 10:00:00 UTC
  EXPECT_EQ(CurrentLocalDateTime(device), At(2024, 7, 15, 12));
  device.nowUtcMicros = 1705320000LL * 1000000;  // 2024-01-15 12:00:00 UTC
  EXPECT_EQ(CurrentLocalDateTime(device), At(2024, 1, 15, 13));
}

TEST(StoredInstantTest, WallClockDifferences) {
  EXPECT_EQ(WallClockSecondsBetween(At(2024, 5, 2, 10), At(2024, 5, 1, 10)), 86400.0);
  EXPECT_EQ(WallClockSecondsBetween(At(2024, 5, 2, 10, 0, 1), At(2024, 5, 1, 10)), 86401.0);
  EXPECT_EQ(WallClockSecondsBetween(At(2024, 5, 1, 10), At(2024, 5, 2, 10)),
            -86400.0);  // clock set back
  EXPECT_EQ(WallClockSecondsBetween(At(2024, 3, 1), At(2024, 2, 28)), 2 * 86400.0);  // leap day
  EXPECT_EQ(WallClockSecondsBetween(At(2024, 5, 1, 10, 0, 0, 5000000), At(2024, 5, 1, 10)), 0.5);
  EXPECT_EQ(WallClockSecondsBetween(At(2024, 5, 1, 10, 0, 0, 1), At(2024, 5, 1, 10)), 1e-7);
  // The whole calendar, both ways: no overflow.
  const LocalDateTime last = *LocalDateTime::FromTicks(LocalDateTime::kMaxTicks);
  // A double near 3.2e11 moves in steps of about 0.00006, so a single tick cannot show at this
  // size and the comparison has to allow for rounding.
  EXPECT_DOUBLE_EQ(WallClockSecondsBetween(last, LocalDateTime{}), 315537897599.9999999);
  EXPECT_DOUBLE_EQ(WallClockSecondsBetween(LocalDateTime{}, last), -315537897599.9999999);
}

// FormatLocalDateTime cuts the fraction off without rounding, so the last tick of 9999 stays
// within its year. The stream operator adds seven digits when the fraction is not zero.
TEST(StoredInstantTest, TextForm) {
  EXPECT_EQ(FormatLocalDateTime(At(2024, 1, 1, 9)), "2024-01-01 09:00:00");
  EXPECT_EQ(FormatLocalDateTime(At(1, 1, 1)), "0001-01-01 00:00:00");
  EXPECT_EQ(FormatLocalDateTime(At(9999, 12, 31, 23, 59, 59, 9999999)), "9999-12-31 23:59:59");
  std::ostringstream out;
  out << At(2024, 2, 29, 7, 8, 9, 5000000) << " " << At(2024, 2, 29, 7, 8, 9);
  EXPECT_EQ(out.str(), "2024-02-29 07:08:09.5000000 2024-02-29 07:08:09");
}

TEST(StoredInstantTest, CivilFieldsAndTicksAgree) {
  EXPECT_EQ(At(1970, 1, 1).Ticks(), LocalDateTime::kUnixEpochTicks);
  EXPECT_EQ(At(1970, 1, 1).LocalUnixMicros(), 0);
  // One tick before 1970 is a tenth of a microsecond and must round down to -1; rounding toward
  // zero would put it at the epoch.
  EXPECT_EQ(At(1969, 12, 31, 23, 59, 59, 9999999).LocalUnixMicros(), -1);
  EXPECT_EQ(At(9999, 12, 31, 23, 59, 59, 9999999).Ticks(), LocalDateTime::kMaxTicks);
  EXPECT_EQ(LocalDateTime::FromLocalUnixMicros(1704099600LL * 1000000), At(2024, 1, 1, 9));
  EXPECT_EQ(LocalDateTime::FromTicks(-1), std::nullopt);
  EXPECT_EQ(LocalDateTime::FromTicks(LocalDateTime::kMaxTicks + 1), std::nullopt);
  // At ten ticks per microsecond a plain multiplication would overflow at these limits; the answer
  // must be an empty optional and not a wrapped date.
  EXPECT_EQ(LocalDateTime::FromLocalUnixMicros(std::numeric_limits<int64_t>::max()), std::nullopt);
  EXPECT_EQ(LocalDateTime::FromLocalUnixMicros(std::numeric_limits<int64_t>::min()), std::nullopt);
  // Every day of four centuries, one step at a time: the field form and the tick form invert.
  CivilDateTime expected{1600, 1, 1, 13, 14, 15, 16};
  LocalDateTime time = At(1600, 1, 1, 13, 14, 15, 16);
  for (int i = 0; i < 146097 && !HasFailure(); ++i) {
    ASSERT_EQ(time.Civil(), expected) << i;
    ASSERT_EQ(LocalDateTime::FromCivil(expected), time) << i;
    // The expected fields are carried by hand from day to month to year, so an error shared by
    // Civil and FromCivil cannot cancel out.
    if (++expected.day > DaysInMonth(expected.year, expected.month)) {
      expected.day = 1;
      if (++expected.month > 12) {
        expected.month = 1;
        ++expected.year;
      }
    }
    time = *LocalDateTime::FromTicks(time.Ticks() + LocalDateTime::kTicksPerDay);
  }
}

// Fields are refused rather than carried over: 24:00 does not become the next day, second 60 is
// not taken as a leap second, and tick 10000000 would be a full second.
TEST(StoredInstantTest, OutOfRangeFieldsAreRejected) {
  const std::vector<CivilDateTime> bad = {
      {0, 1, 1},
      {10000, 1, 1},
      {2024, 0, 1},
      {2024, 13, 1},
      {2024, 1, 0},
      {2024, 4, 31},
      {2023, 2, 29},
      {1900, 2, 29},
      {2024, 1, 1, -1},
      {2024, 1, 1, 24},
      {2024, 1, 1, 0, 60},
      {2024, 1, 1, 0, 0, 60},
      {2024, 1, 1, 0, 0, 0, -1},
      {2024, 1, 1, 0, 0, 0, 10000000},
  };
  for (const CivilDateTime& c : bad) {
    SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                      << ":" << c.minute << ":" << c.second << "+" << c.tick);
    EXPECT_EQ(LocalDateTime::FromCivil(c), std::nullopt);
  }
}

// The form is exactly 19 characters with fixed separators and widths, and without zone or
// fraction. The last bad text keeps its NUL through the explicit length, so its length is right
// and only its final character is wrong.
TEST(StoredInstantTest, ParseIsoLocalAcceptsExactlyTheCommandLineForm) {
  const std::vector<std::pair<std::string, LocalDateTime>> good = {
      {"2024-01-01T09:00:00", At(2024, 1, 1, 9)},
      {"2024-02-29T23:59:59", At(2024, 2, 29, 23, 59, 59)},
      {"2000-02-29T00:00:00", At(2000, 2, 29)},
      {"0001-01-01T00:00:00", At(1, 1, 1)},
      {"9999-12-31T23:59:59", At(9999, 12, 31, 23, 59, 59)},
      {"2024-12-31T12:07:08", At(2024, 12, 31, 12, 7, 8)},
  };
  for (const auto& [text, expected] : good) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ParseIsoLocal(text), expected);
  }
  const std::vector<std::string> bad = {
      "",
      "2023-02-29T00:00:00",
      "1900-02-29T00:00:00",
      "2024-04-31T00:00:00",
      "2024-13-01T00:00:00",
      "2024-00-10T00:00:00",
      "2024-01-00T00:00:00",
      "0000-01-01T00:00:00",
      "2024-01-01T24:00:00",
      "2024-01-01T23:60:00",
      "2024-01-01T23:59:60",
      "2024-01-01 09:00:00",
      "2024-01-01t09:00:00",
      "2024/01/01T09:00:00",
      "2024-1-01T09:00:00",
      "2024-01-01T9:00:00",
      "2024-01-01T09:00",
      "2024-01-01T09:00:00Z",
      "2024-01-01T09:00:00.5",
      " 2024-01-01T09:00:00",
      "+024-01-01T09:00:00",
      "-024-01-01T09:00:00",
      "2024-01-01T09:00:0x",
      "2024-01-01T-9:00:00",
      "12024-01-01T09:00:00",
      std::string("2024-01-01T09:00:0\0", 19),
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(::testing::PrintToString(text));
    EXPECT_EQ(ParseIsoLocal(text), std::nullopt);
  }
}

}  // namespace
}  // namespace brim
