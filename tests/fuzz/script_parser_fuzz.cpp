// The script parser on any text, and the player's frame index built from what it gives.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  brim::ParsedScript parsed = brim::ParseScript(text);
  const brim::ScriptPlayer player(std::move(parsed.commands));
  player.CountAfter(player.lastFrame() / 2);
  return 0;
}
