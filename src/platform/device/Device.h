// The device the game runs on: wall clock, time zone, language, screen settings and
// opening web addresses. Tests set every one of these; the app builds HostDevice.
#pragma once

#include <cstdint>
#include <string>

namespace brim {

struct ScreenSettings {
  bool neverSleep = false;
  int width = 0;  // requested resolution, pixels
  int height = 0;
  bool fullScreen = false;
  bool runInBackground = false;
};

class Device {
 public:
  virtual ~Device() = default;

  // Wall-clock now: microseconds since 1970-01-01 00:00:00 UTC.
  virtual int64_t NowUtcMicros() const = 0;
  // Local time minus UTC, in seconds, at the given UTC instant (daylight saving included).
  virtual int32_t UtcOffsetSeconds(int64_t unixSeconds) const = 0;
  // The device language as an ISO 639 code or locale name: "ko", "en_US", "ja", ...
  virtual std::string Language() const = 0;
  virtual std::string PlatformName() const { return "Linux"; }
  // Opens an http(s) address in the user's browser; false if it could not.
  virtual bool OpenURL(const std::string& url) = 0;

  ScreenSettings screen;
};

// Local wall-clock time of an instant on this device, microseconds since 1970-01-01 00:00:00
// local (no zone attached).
int64_t LocalMicros(const Device& device, int64_t utcMicros);
// The UTC instant of a local wall-clock time; for a time that occurs twice or not at all
// around a daylight-saving change, the offset in force just before the change is used.
int64_t UtcMicrosFromLocal(const Device& device, int64_t localMicros);

// Zone offset from the C library's zone database (TZ), at a UTC instant.
int32_t SystemUtcOffsetSeconds(int64_t unixSeconds);

}  // namespace brim
