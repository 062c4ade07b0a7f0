/*
 * Overlays config values on the settings passed in, using each current value as the default and
 * clamping chances and times; failLoads and autoCloseSeconds are not read here and stay as the
 * caller set them.
 */
#include "platform/ads/AdSettings.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/ads/AdNetwork.h"
#include "platform/config/Config.h"

namespace brim {

namespace {

// A chance outside 0 .. 1 or a negative time is a slip in the file: it is clamped, with
// a line saying so.
double Clamped(const std::string& key, double value, double lo, double hi) {
  // A fillRate of 1.5 becomes 1 with a warning; a value on a bound passes silently.
  const double c = std::clamp(value, lo, hi);
  if (c != value)
    Log::Warning(key + " = " + std::to_string(value) + " is out of range; using " +
                 std::to_string(c));
  return c;
}

}  // namespace

void ReadAdSettings(const Config& config, const std::string& section, AdNetworkSettings& s,
                    bool withReward) {
  const std::string k = section + ".";
  const auto get = [&](const char* name, double def) {
    // The default passes through float, so a value such as 0.1 returns rounded to float precision.
    return static_cast<double>(config.GetFloat(k + name, static_cast<float>(def)));
  };
  s.fillRate = Clamped(k + "fillRate", get("fillRate", s.fillRate), 0.0, 1.0);
  s.loadDelaySeconds =
      Clamped(k + "loadDelaySeconds", get("loadDelaySeconds", s.loadDelaySeconds), 0.0, 3600.0);
  s.showFailRate = Clamped(k + "showFailRate", get("showFailRate", s.showFailRate), 0.0, 1.0);
  s.adSeconds = Clamped(k + "adSeconds", get("adSeconds", s.adSeconds), 0.0, 3600.0);
  s.skippable = config.GetBool(k + "skippable", s.skippable);
  s.skipAfterSeconds =
      Clamped(k + "skipAfterSeconds", get("skipAfterSeconds", s.skipAfterSeconds), 0.0, 3600.0);
  s.autoSkip = config.GetBool(k + "autoSkip", s.autoSkip);
  // Without withReward the amount is left untouched, even if the section has the key.
  if (withReward) s.rewardAmount = config.GetInt(k + "rewardAmount", s.rewardAmount);
}

}  // namespace brim
