// Reads a simulated network's settings from a config section (config/main2.toml
// [AdNetwork.first] and [AdNetwork.second]); a key that is missing keeps its value.
#pragma once

#include <string>

namespace brim {

class Config;
struct AdNetworkSettings;

// withReward: the section has rewardAmount (the first network reports an amount).
void ReadAdSettings(const Config& config, const std::string& section, AdNetworkSettings& settings,
                    bool withReward);

}  // namespace brim
