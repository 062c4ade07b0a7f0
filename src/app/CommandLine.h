// The one command-line parser of brimvale; HelpText() lists every option.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brim {

// --shard I/N: this run is job I of the N of an audit of --draws draws from --seed.
// auditSeed and auditDraws are the audit's, kept when the run takes its own share.
struct ShardChoice {
  int index = 0;
  int count = 1;
  int32_t auditSeed = 0;
  int32_t auditDraws = 0;
};

struct Options {
  bool headless = false;
  bool help = false;
  bool version = false;
  bool dev = false;
  bool listNotifications = false;    // --notifications: list what is pending, run nothing
  bool stats = false;                // --stats: print the figures of the past draws, run nothing
  std::optional<int32_t> statsLast;  // --last N: the figures of the newest N rounds only
  std::string lang;                  // "ko", "en", any other code; empty: from the environment
  std::string dataDir;  // empty: $XDG_DATA_HOME/brimvale (store), $XDG_CACHE_HOME/brimvale (cache)
  std::string assetsDir;  // searched before the installed assets
  std::string now;        // YYYY-MM-DDTHH:MM:SS local; empty: the real clock
  std::string screenshot;
  std::string script;
  std::string report;
  std::optional<int32_t> seed;
  std::optional<int64_t> frames;
  std::optional<int32_t> draws;
  std::optional<int32_t> jobs;            // processes of a --draws audit; empty: the cores
  std::optional<ShardChoice> shard;       // --shard I/N
  std::vector<std::string> mergeReports;  // --merge-reports A.json B.json ...
  float windowScale = 0.0f;               // 0: fit the display
  float windowShape = 0.0f;               // --window-shape: the window's height over its width; 0: 16/9
  std::string camera;  // --camera: none, a device, a picture or a folder; empty: the first device
  bool cameraPermissionGranted = true;  // --camera-permission
  std::optional<std::string>
      resultsUrl;  // --results-url: the results feed, or "none"; empty: the config's
};

// Gives false with a message in `error` for an unknown option or a bad value.
bool ParseCommandLine(int argc, const char* const* argv, Options& options, std::string& error);
std::string HelpText();

// The run's folders and files as the options name them: --assets must be a folder and
// --script a readable file. Gives false with a message in `error` otherwise.
bool CheckOptionPaths(const Options& options, std::string& error);

}  // namespace brim
