/*
 * Makes a store's writes fail on purpose. Through a second SQLite connection, a trigger refuses
 * single keys or an open transaction locks the file; open options and filler rows make the store
 * read-only or full. The lock lasts as long as the connection that holds it.
 */
#include "support/OtherConnection.h"

#include <sqlite3.h>

#include <functional>

namespace brim::test {

OtherConnection::OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }

OtherConnection::~OtherConnection() { sqlite3_close(db_); }

bool OtherConnection::Exec(const std::string& sql) {
  return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool OtherConnection::RefuseKey(const std::string& key) {
  std::string quoted;
  for (const char c : key) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  bool ok = true;
  // A trigger is stored in the file, so it stops the game's connection too and stays after this
  // one closes. The hash gives each key its own trigger name.
  for (const char* op : {"INSERT", "UPDATE"}) {
    ok = ok && Exec(std::string("CREATE TRIGGER IF NOT EXISTS refuse_") + op + "_" +
                    std::to_string(std::hash<std::string>{}(key)) + " BEFORE " + op +
                    " ON prefs WHEN NEW.key = '" + quoted +
                    "' BEGIN SELECT RAISE(ABORT, 'write refused'); END");
  }
  return ok;
}

std::string OtherConnection::QueryText(const std::string& sql) {
  sqlite3_stmt* stmt = nullptr;
  std::string result;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
      sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    if (text) result = reinterpret_cast<const char*>(text);
  }
  sqlite3_finalize(stmt);
  return result;
}

const char* ToString(StoreFailure failure) {
  switch (failure) {
    case StoreFailure::ReadOnly:
      return "read-only";
    case StoreFailure::Locked:
      return "locked";
    case StoreFailure::Full:
      return "full";
  }
  return "?";
}

std::unique_ptr<SqliteStore> OpenRefusingStore(const std::string& path, StoreFailure failure,
                                               std::unique_ptr<OtherConnection>& lock) {
  SqliteStoreOptions options;
  options.readOnly = failure == StoreFailure::ReadOnly;
  if (failure == StoreFailure::Full) options.maxBytes = 1;
  auto store = SqliteStore::Open(path, options);
  if (store && failure == StoreFailure::Full) {
    // Fill the last free bytes, so that any write needing more room fails.
    int n = 0;
    // n grows only on success, so a refused key is tried again with a smaller value: 256 bytes
    // until one fails, then 32, then 1. The cap of 100000 holds for all three together.
    for (size_t bytes : {size_t{256}, size_t{32}, size_t{1}})
      while (n < 100000 && store->SetString("filler " + std::to_string(n), std::string(bytes, 'f')))
        ++n;
  }
  if (failure == StoreFailure::Locked) {
    lock = std::make_unique<OtherConnection>(path);
    // Takes the write lock at once, without writing, so the store opened above can still read.
    lock->Exec("BEGIN IMMEDIATE");
  }
  return store;
}

}  // namespace brim::test
