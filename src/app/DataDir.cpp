/*
 * Chooses and creates the folders a run writes to, and tells whether a given path lands on one of
 * the program's own files. OwnFileNamed builds its list from the DataPaths that ResolveDataPaths
 * fills, so the paths must be resolved first.
 */
#include "app/DataDir.h"

#include <cstdlib>
#include <filesystem>

namespace brim {

namespace fs = std::filesystem;

namespace {
// A relative value in the variable is ignored, as the XDG specification asks. Without HOME the
// temporary folder is the base, for example /tmp/.cache/brimvale.
std::string XdgDir(const char* variable, const char* fallbackUnderHome) {
  if (const char* v = std::getenv(variable); v && *v && fs::path(v).is_absolute())
    return (fs::path(v) / "brimvale").string();
  const char* home = std::getenv("HOME");
  const fs::path base = home && *home ? fs::path(home) : fs::temp_directory_path();
  return (base / fallbackUnderHome / "brimvale").string();
}
}  // namespace

bool ResolveDataPaths(const std::string& overrideDir, DataPaths& paths, std::string& error) {
  if (!overrideDir.empty()) {
    paths.dataDir = overrideDir;
    paths.cacheDir = overrideDir;
  } else {
    paths.dataDir = XdgDir("XDG_DATA_HOME", ".local/share");
    paths.cacheDir = XdgDir("XDG_CACHE_HOME", ".cache");
  }
  for (const std::string& dir : {paths.dataDir, paths.cacheDir}) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories reports no error for a folder that already exists, so later runs pass.
    if (ec || !fs::is_directory(dir)) {
      error = "cannot create " + dir + ": " + ec.message();
      return false;
    }
  }
  paths.storeFile = (fs::path(paths.dataDir) / "prefs.sqlite3").string();
  return true;
}

std::string OwnFileNamed(const std::string& path, const DataPaths& paths) {
  std::error_code ec;
  const fs::path given = fs::weakly_canonical(fs::absolute(path, ec), ec);
  // SQLite keeps its journals beside the database under these suffixes.
  const struct {
    std::string file;
    const char* what;
  } own[] = {{paths.storeFile, "the preference store"},
             {paths.storeFile + "-wal", "the preference store's journal"},
             {paths.storeFile + "-shm", "the preference store's journal"},
             {paths.storeFile + "-journal", "the preference store's journal"},
             {(fs::path(paths.dataDir) / "notifications.tsv").string(), "the pending reminders"}};
  for (const auto& o : own) {
    std::error_code e;
    const fs::path p = fs::weakly_canonical(fs::absolute(o.file, e), e);
    // weakly_canonical also resolves a path whose last parts do not exist yet, so a file still to
    // be written can be compared by name.
    if (!e && !ec && p == given) return o.what;
    // Two names of one file (a hard link) are caught where the file exists.
    if (fs::exists(p, e) && fs::exists(given, e) && fs::equivalent(p, given, e)) return o.what;
  }
  return "";
}

}  // namespace brim
