// The device in the browser: the page's clock (Date.now), the browser's time zone
// (Date's offset at each instant, so daylight saving follows), the browser's language
// (navigator.language, unless the page address gives ?lang=) and opening an address
// in a new tab.
#pragma once

#include "platform/device/Device.h"

namespace brim {

class BrowserDevice : public Device {
 public:
  // `language` empty: the browser's own.
  explicit BrowserDevice(std::string language);

  int64_t NowUtcMicros() const override;
  int32_t UtcOffsetSeconds(int64_t unixSeconds) const override;
  std::string Language() const override { return language_; }
  std::string PlatformName() const override { return "WebGL"; }
  bool OpenURL(const std::string& url) override;

 private:
  std::string language_;
};

}  // namespace brim
