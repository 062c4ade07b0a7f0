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

// What of the game's own files `path` names ("the preference store", its journals, the
// pending reminders), following links; empty when none. A report or a copy written
// there would destroy it.
std::string OwnFileNamed(const std::string& path, const DataPaths& paths);

}  // namespace brim
