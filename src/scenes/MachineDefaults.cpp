/*
 * Reads settings by prefixing the key with its table's name and passing the built-in value as the
 * fallback, found by linear search.
 */
#include "scenes/MachineDefaults.h"

#include <cmath>
#include <string>

#include "platform/Log.h"
#include "platform/config/Config.h"

namespace brim {

float MachineDefaultValue(std::string_view key) {
  for (const MachineDefault& d : kMachineDefaults)
    if (d.key == key) return d.value;
  Log::Error("machine: no built-in value for " + std::string(key));
  return 0.0f;
}

float MachineFloat(const Config& cfg, std::string_view key) {
  // The fallback is looked up first, so an unlisted key logs an error even when the configuration
  // has it.
  return cfg.GetFloat("Machine." + std::string(key), MachineDefaultValue(key));
}

int MachineInt(const Config& cfg, std::string_view key) {
  // Rounds rather than truncates: a built-in 3.5 becomes 4.
  return cfg.GetInt("Machine." + std::string(key),
                    static_cast<int>(std::lround(MachineDefaultValue(key))));
}

bool PhysicsBool(const Config& cfg, std::string_view key) {
  // An unlisted key never reaches the configuration.
  for (const PhysicsDefault& d : kPhysicsDefaults)
    if (d.key == key) return cfg.GetBool("Physics." + std::string(key), d.value);
  Log::Error("machine: no built-in value for Physics." + std::string(key));
  return false;
}

}  // namespace brim
