// The device in the browser: the page's clock (Date.now, or started at another instant
// and running with it: the page address's ?now=), the browser's time zone (Date's
// offset at each instant, so daylight saving follows), the browser's language
// (navigator.language, unless the page address gives ?lang=) and opening an address in
// a new tab.
#pragma once

#include "platform/device/Device.h"

namespace brim {

class BrowserDevice : public Device {
 public:
  // `language` empty: the browser's own.
  explicit BrowserDevice(std::string language);

  // From now on the clock reads `utcMicros` and runs on with the page's clock.
  void StartClockAt(int64_t utcMicros);

  int64_t NowUtcMicros() const override;
  int32_t UtcOffsetSeconds(int64_t unixSeconds) const override;
  std::string Language() const override { return language_; }
  std::string PlatformName() const override { return "WebGL"; }
  bool OpenURL(const std::string& url) override;

 private:
  std::string language_;
  int64_t offsetMicros_ = 0;  // added to the page's clock
};

}  // namespace brim
