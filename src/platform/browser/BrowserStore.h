// The preference store in the browser: the same SQLite store, on a file in a folder
// the browser keeps in IndexedDB (emscripten's IDBFS). SQLite writes to the in-memory
// copy of that folder; after every write that changed something the folder is flushed
// to IndexedDB at once (one flush at a time: a write during a flush starts another one
// when it ends), so what was set is there after a reload or a closed tab.
//
//   BrowserStore::MountFolder("/data");   // loads the folder from IndexedDB
//   ... frames until BrowserStore::FolderReady() ...
//   auto store = BrowserStore::Open("/data/prefs.db");
#pragma once

#include <memory>
#include <string>

#include "platform/store/PreferenceStore.h"

namespace brim {

class BrowserStore : public PreferenceStore {
 public:
  // Starts loading `folder` from IndexedDB (creating it on first use).
  static void MountFolder(const std::string& folder);
  // The folder has been loaded (or could not be: then the store lives for this visit only,
  // said in the log).
  static bool FolderReady();
  // Flushes still running or waiting (the page's test waits for none).
  static int PendingFlushes();
  // Flushes the folder to IndexedDB (after another file in it was written).
  static void FlushFolder();

  // The store in `file`; a damaged one is moved aside (its new name in `keptDamaged`)
  // and a fresh one made. Null, with an error line, when none can be had.
  static std::unique_ptr<BrowserStore> Open(const std::string& file,
                                            std::string* keptDamaged = nullptr);

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  bool SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = "") const override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  bool Commit(const StoreBatch& batch) override;

 private:
  explicit BrowserStore(std::unique_ptr<PreferenceStore> file) : file_(std::move(file)) {}
  bool Flushed(bool written);

  std::unique_ptr<PreferenceStore> file_;
};

}  // namespace brim
