// Where a run keeps its files: the preference store under $XDG_DATA_HOME/brimvale
// (default ~/.local/share/brimvale), the shared screenshot under $XDG_CACHE_HOME/brimvale
// (default ~/.cache/brimvale); --data-dir DIR replaces both.
#pragma once

#include <string>

namespace brim {

struct DataPaths {
  std::string dataDir;
  std::string cacheDir;
  std::string storeFile;
};

// Creates the folders; gives false with a message when it cannot.
bool ResolveDataPaths(const std::string& overrideDir, DataPaths& paths, std::string& error);

}  // namespace brim
