// The stored instant on any text: decoding, and encoding again whatever decodes, in a
// zone with daylight saving (the first byte picks the zone's offsets); also the
// command line's --now parser.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/device/Device.h"
#include "state/StoredInstant.h"

namespace {
class ZoneDevice : public brim::Device {
 public:
  int32_t standard = 0;
  int32_t summer = 0;
  int64_t NowUtcMicros() const override { return 1767225600LL * 1000000; }
  int32_t UtcOffsetSeconds(int64_t unixSeconds) const override {
    // Summer time in the middle third of every 365-day stretch.
    const int64_t day = (unixSeconds / 86400) % 365;
    return day > 120 && day < 240 ? summer : standard;
  }
  std::string Language() const override { return "en"; }
  bool OpenURL(const std::string&) override { return false; }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  ZoneDevice device;
  device.standard = (static_cast<int32_t>(data[0] % 53) - 26) * 1800;  // -13 h … +13 h
  device.summer = device.standard + (data[0] & 0x80 ? 3600 : 0);
  const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (const auto decoded = brim::DecodeStoredInstant(device, text)) {
    brim::EncodeStoredInstant(device, *decoded);
    brim::FormatLocalDateTime(*decoded);
  }
  if (const auto local = brim::ParseIsoLocal(text))
    brim::UtcMicrosFromLocal(device, local->LocalUnixMicros());
  return 0;
}
