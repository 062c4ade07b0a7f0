// The real machine: time zone from the C library (TZ), the language given by the
// command line or the environment, and a clock supplied by the app's loop (so that
// nothing below the app reads the wall clock itself).
#pragma once

#include <functional>

#include "platform/device/Device.h"

namespace brim {

class HostDevice : public Device {
 public:
  HostDevice(std::function<int64_t()> clockUtcMicros, std::string language)
      : clock_(std::move(clockUtcMicros)), language_(std::move(language)) {}

  int64_t NowUtcMicros() const override { return clock_(); }
  int32_t UtcOffsetSeconds(int64_t unixSeconds) const override {
    return SystemUtcOffsetSeconds(unixSeconds);
  }
  std::string Language() const override { return language_; }
  // Starts xdg-open with the address as its one argument; no shell is involved.
  bool OpenURL(const std::string& url) override;

  // The language of the environment: LC_ALL, then LC_MESSAGES, then LANG.
  static std::string EnvironmentLanguage();

 private:
  std::function<int64_t()> clock_;
  std::string language_;
};

}  // namespace brim
