#include "platform/device/Device.h"

#include <ctime>

namespace brim {

namespace {
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int64_t LocalMicros(const Device& device, int64_t utcMicros) {
  const int64_t secs = FloorDiv(utcMicros, 1000000);
  return utcMicros + int64_t{device.UtcOffsetSeconds(secs)} * 1000000;
}

int64_t UtcMicrosFromLocal(const Device& device, int64_t localMicros) {
  // Zones change offset at most once in any day: the offsets a day before and a day
  // after are the only candidates. A candidate is right when it maps back to itself.
  const int64_t localSecs = FloorDiv(localMicros, 1000000);
  const int32_t before = device.UtcOffsetSeconds(localSecs - 86400);
  const int32_t after = device.UtcOffsetSeconds(localSecs + 86400);
  int32_t offset = before;
  if (device.UtcOffsetSeconds(localSecs - before) != before &&
      device.UtcOffsetSeconds(localSecs - after) == after)
    offset = after;
  return localMicros - int64_t{offset} * 1000000;
}

int32_t SystemUtcOffsetSeconds(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&t, &local)) return 0;
  return static_cast<int32_t>(local.tm_gmtoff);
}

}  // namespace brim
