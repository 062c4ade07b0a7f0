#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include "platform/Log.h"

namespace brim {

namespace {
constexpr int kTypeInt = 0;
constexpr int kTypeString = 1;

void Finalize(sqlite3_stmt*& s) {
  if (s) sqlite3_finalize(s);
  s = nullptr;
}

// Resets a statement on every path out of a read or write.
struct StmtReset {
  sqlite3_stmt* s;
  ~StmtReset() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};
}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path) {
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    Log::Error("cannot open the preference store " + path + ": " +
               (db ? sqlite3_errmsg(db) : "out of memory"));
    if (db) sqlite3_close(db);
    return nullptr;
  }
  sqlite3_busy_timeout(db, 2000);
  const char* setup =
      "PRAGMA journal_mode=WAL;"
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS prefs ("
      "  key TEXT PRIMARY KEY NOT NULL,"
      "  type INTEGER NOT NULL,"
      "  ivalue INTEGER,"
      "  svalue TEXT);";
  char* err = nullptr;
  if (sqlite3_exec(db, setup, nullptr, nullptr, &err) != SQLITE_OK) {
    Log::Error("cannot prepare the preference store " + path + ": " + (err ? err : "?"));
    sqlite3_free(err);
    sqlite3_close(db);
    return nullptr;
  }
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  if (!store->Prepare()) return nullptr;
  return store;
}

bool SqliteStore::Prepare() {
  const struct {
    sqlite3_stmt** stmt;
    const char* sql;
  } statements[] = {
      {&get_, "SELECT type, ivalue, svalue FROM prefs WHERE key = ?1"},
      {&setInt_,
       "INSERT INTO prefs(key, type, ivalue, svalue) VALUES(?1, 0, ?2, NULL) "
       "ON CONFLICT(key) DO UPDATE SET type = 0, ivalue = excluded.ivalue, svalue = NULL"},
      {&setString_,
       "INSERT INTO prefs(key, type, ivalue, svalue) VALUES(?1, 1, NULL, ?2) "
       "ON CONFLICT(key) DO UPDATE SET type = 1, ivalue = NULL, svalue = excluded.svalue"},
      {&delete_, "DELETE FROM prefs WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM prefs"},
  };
  for (const auto& s : statements) {
    if (sqlite3_prepare_v2(db_, s.sql, -1, s.stmt, nullptr) != SQLITE_OK) {
      Log::Error(std::string("preference store statement failed: ") + sqlite3_errmsg(db_));
      return false;
    }
  }
  return true;
}

SqliteStore::~SqliteStore() {
  Finalize(get_);
  Finalize(setInt_);
  Finalize(setString_);
  Finalize(delete_);
  Finalize(deleteAll_);
  if (db_) sqlite3_close(db_);
}

int32_t SqliteStore::GetInt(const std::string& key, int32_t defaultValue) const {
  StmtReset reset{get_};
  sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_int(get_, 0) != kTypeInt)
    return defaultValue;
  const sqlite3_int64 v = sqlite3_column_int64(get_, 1);
  if (v < INT32_MIN || v > INT32_MAX) return defaultValue;
  return static_cast<int32_t>(v);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
  StmtReset reset{get_};
  sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(get_) != SQLITE_ROW || sqlite3_column_int(get_, 0) != kTypeString)
    return defaultValue;
  const unsigned char* text = sqlite3_column_text(get_, 2);
  const int bytes = sqlite3_column_bytes(get_, 2);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
              : std::string();
}

bool SqliteStore::HasKey(const std::string& key) const {
  StmtReset reset{get_};
  sqlite3_bind_text(get_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return sqlite3_step(get_) == SQLITE_ROW;
}

void SqliteStore::SetInt(const std::string& key, int32_t value) {
  StmtReset reset{setInt_};
  sqlite3_bind_text(setInt_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_int(setInt_, 2, value);
  if (sqlite3_step(setInt_) != SQLITE_DONE)
    Log::Error("could not store \"" + key + "\": " + sqlite3_errmsg(db_));
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  StmtReset reset{setString_};
  sqlite3_bind_text(setString_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  sqlite3_bind_text(setString_, 2, value.c_str(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(setString_) != SQLITE_DONE)
    Log::Error("could not store \"" + key + "\": " + sqlite3_errmsg(db_));
}

void SqliteStore::DeleteKey(const std::string& key) {
  StmtReset reset{delete_};
  sqlite3_bind_text(delete_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (sqlite3_step(delete_) != SQLITE_DONE)
    Log::Error("could not delete \"" + key + "\": " + sqlite3_errmsg(db_));
}

void SqliteStore::DeleteAll() {
  StmtReset reset{deleteAll_};
  if (sqlite3_step(deleteAll_) != SQLITE_DONE)
    Log::Error(std::string("could not clear the preference store: ") + sqlite3_errmsg(db_));
}

}  // namespace brim
