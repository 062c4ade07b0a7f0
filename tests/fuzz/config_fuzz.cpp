// The configuration reader on any text: the nesting check, the TOML library's parser
// and every getter on the paths the scenes use most.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/config/Config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto config = brim::Config::Parse(text, "fuzz.toml");
  if (!config) return 0;
  for (const char* path : {"a", "a.b", "DataManager.rewardPrice", "texts.wordsKor", "skins",
                           "skins[0].price", "Machine.windSpeed", "x[1]"}) {
    config->Has(path);
    config->GetString(path);
    config->GetInt(path);
    config->GetFloat(path);
    config->GetBool(path);
    config->GetStrings(path);
    config->GetInts(path);
    config->Count(path);
  }
  return 0;
}
