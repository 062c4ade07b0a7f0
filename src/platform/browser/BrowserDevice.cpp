#include "platform/browser/BrowserDevice.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdlib>

namespace brim {

namespace {

// clang-format off
EM_JS(char*, BrowserLanguage, (), {
  const text = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  const n = lengthBytesUTF8(text) + 1;
  const p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});
// clang-format on

// Date's offset is UTC minus local in minutes; ours is local minus UTC in seconds.
// clang-format off
EM_JS(int, BrowserUtcOffsetSeconds, (double unixSeconds), {
  return -new Date(unixSeconds * 1000).getTimezoneOffset() * 60;
});
// clang-format on

// clang-format off
EM_JS(int, BrowserOpenUrl, (const char* url), {
  const s = UTF8ToString(url);
  if (!/^https?:/i.test(s)) return 0;
  const w = window.open(s, '_blank', 'noopener');
  return w === null ? 0 : 1;
});
// clang-format on

}  // namespace

BrowserDevice::BrowserDevice(std::string language) : language_(std::move(language)) {
  if (language_.empty()) {
    char* own = BrowserLanguage();
    language_ = own;
    std::free(own);
  }
  // "ko-KR" as a locale name, the form the game's language check reads.
  for (char& c : language_)
    if (c == '-') c = '_';
}

namespace {
int64_t PageClockMicros() {
  return static_cast<int64_t>(std::llround(emscripten_date_now() * 1000.0));
}
}  // namespace

void BrowserDevice::StartClockAt(int64_t utcMicros) {
  offsetMicros_ = utcMicros - PageClockMicros();
}

int64_t BrowserDevice::NowUtcMicros() const { return PageClockMicros() + offsetMicros_; }

int32_t BrowserDevice::UtcOffsetSeconds(int64_t unixSeconds) const {
  return BrowserUtcOffsetSeconds(static_cast<double>(unixSeconds));
}

bool BrowserDevice::OpenURL(const std::string& url) { return BrowserOpenUrl(url.c_str()) != 0; }

}  // namespace brim
