// Reads a simulated network's settings from a config section (config/main2.toml
// [AdNetwork.first] and [AdNetwork.second]); a key that is missing keeps its value.
#pragma once

#include <string>

namespace brim {

class Config;
struct AdNetworkSettings;

void ReadAdSettings(const Config& config, const std::string& section, AdNetworkSettings& settings);

}  // namespace brim
