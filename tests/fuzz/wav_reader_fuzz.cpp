// The WAV reader on any bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/AudioOutput.h"

// The parse result and reason text are dropped; only a crash or sanitizer report fails a run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  brim::ParseWav(std::string_view(reinterpret_cast<const char*>(data), size), &why);
  return 0;
}
