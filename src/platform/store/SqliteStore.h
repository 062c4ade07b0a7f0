// PreferenceStore on SQLite in WAL mode: one row per key, each set committed on its
// own and each batch in one transaction, so a killed process loses nothing that was
// set before it died and never keeps half a batch.
//
// A write that cannot reach the file (read-only store, full disk, a lock held by another
// process past the busy timeout) changes nothing and says so: the setter gives false and
// the log gets an error line.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace brim {

struct SqliteStoreOptions {
  // How long a write waits for a lock another process holds. The game writes from its
  // frame, so this stays a few frames long: a locked store costs a failed write, not a
  // stalled game.
  int busyTimeoutMs = 50;  // = 50 // milliseconds
  bool readOnly = false;   // = false // open for reading only: every write fails
  int64_t maxBytes =
      0;  // = 0 // the file grows no larger (0: no limit); past it, writes fail as on a full disk
};

// What OpenOrRecover found.
struct StoreOpening {
  std::unique_ptr<class SqliteStore> store;  // null: no store could be had (see `error`)
  std::string keptDamaged;  // where a damaged store was moved to; empty when none was
  std::string damage;       // what was wrong with it
  std::string error;        // why there is no store (a folder that cannot be written, a full disk)
};

class SqliteStore : public PreferenceStore {
 public:
  // Opens (creating if needed) the store file; nullptr, with an error line, if it cannot.
  static std::unique_ptr<SqliteStore> Open(const std::string& path,
                                           const SqliteStoreOptions& options = {});
  // Opens the store file as Open does, and checks it (a quick check of every page). A
  // file that is no sound store (random bytes, cut short, a page overwritten, a folder
  // in its place) is moved aside to `path`.damaged-`stamp` (its journal files with it)
  // and a fresh store is made in its place. A store that cannot be opened for another
  // reason (the folder read-only, the disk full) is left alone and gives no store.
  static StoreOpening OpenOrRecover(const std::string& path, const std::string& stamp,
                                    const SqliteStoreOptions& options = {});
  ~SqliteStore() override;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  bool SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = "") const override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  bool Commit(const StoreBatch& batch) override;
  bool Update(const Change& change) override;

 private:
  // Open's work; `code` gets SQLite's primary result code of a failure.
  static std::unique_ptr<SqliteStore> OpenChecked(const std::string& path,
                                                  const SqliteStoreOptions& options,
                                                  bool quickCheck, int& code, std::string& why);
  // Applies the batch inside a transaction already begun and commits it.
  bool CommitInTransaction(const StoreBatch& batch, std::string& why);
  void ReportRefused(const StoreBatch& batch, const std::string& why) const;
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  bool Prepare();
  // One write without a transaction of its own; false with the reason in `why`.
  bool Apply(const StoreBatch::Write& write, std::string& why);
  bool Exec(const char* sql, std::string& why);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setString_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace brim
