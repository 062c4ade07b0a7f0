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

class SqliteStore : public PreferenceStore {
 public:
  // Opens (creating if needed) the store file; nullptr, with an error line, if it cannot.
  static std::unique_ptr<SqliteStore> Open(const std::string& path,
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

 private:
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
