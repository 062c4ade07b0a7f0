// The ball machine's physical settings as shipped in config/main2.toml [Machine] and
// Bullet's settings for it ([Physics]), built in: a configuration that is missing, empty or cannot
// be read (or lacks a setting) gives the same machine, and so the same fair draws, as the shipped
// file. A test checks these against the shipped file, key by key.
#pragma once

#include <string_view>

namespace brim {

class Config;

struct MachineDefault {
  std::string_view key;  // under [Machine]
  float value;
};

inline constexpr MachineDefault kMachineDefaults[] = {
    {"ballMass", 0.03f},       {"ballDrag", 0.6f},         {"ballAngularDrag", 0.2f},
    {"ballFriction", 0.2f},    {"ballBounce", 0.55f},      {"ccdMotionThreshold", 0.125f},
    {"wallFriction", 0.2f},    {"wallBounce", 0.5f},       {"windSpeed", 10.0f},
    {"windWidth", 2.2f},       {"windBottom", -2.95f},     {"windTop", 0.6f},
    {"catcherY", 1.47f},       {"catcherWidth", 0.6f},     {"catcherHeight", 0.3f},
    {"gateMixSeconds", 8.0f},  {"spawnX", -2.0f},          {"spawnY", 1.4f},
    {"pitDepth", 3.2f},        {"timeBetweenWaves", 3.5f}, {"windSway", 2.5f},
    {"windSwaySeconds", 6.0f}, {"windGust", 0.3f},         {"windGustSeconds", 4.3f},
};

struct PhysicsDefault {
  std::string_view key;  // under [Physics]
  bool value;
};

inline constexpr PhysicsDefault kPhysicsDefaults[] = {
    {"sweepAndPrune", true},
    {"skipZeroGyroscopicTerm", true},
    {"drawnBallsSleep", true},
};

// The built-in value of a [Machine] setting (0 for a key not in the list, with an error line).
float MachineDefaultValue(std::string_view key);
// The setting from the configuration, or its built-in value.
float MachineFloat(const Config& cfg, std::string_view key);
int MachineInt(const Config& cfg, std::string_view key);
// A [Physics] setting from the configuration, or its built-in value (false, with an
// error line, for a key not in the list).
bool PhysicsBool(const Config& cfg, std::string_view key);

}  // namespace brim
