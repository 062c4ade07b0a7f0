// PreferenceStore on SQLite in WAL mode: one row per key, each set committed on its
// own, so a killed process loses nothing that was set before it died.
#pragma once

#include <memory>

#include "platform/store/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace brim {

class SqliteStore : public PreferenceStore {
 public:
  // Opens (creating if needed) the store file; nullptr, with an error line, if it cannot.
  static std::unique_ptr<SqliteStore> Open(const std::string& path);
  ~SqliteStore() override;

  int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
  void SetInt(const std::string& key, int32_t value) override;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
  void SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

 private:
  explicit SqliteStore(sqlite3* db) : db_(db) {}
  bool Prepare();

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* setInt_ = nullptr;
  sqlite3_stmt* setString_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
};

}  // namespace brim
