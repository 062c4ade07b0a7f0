#include "support/OtherConnection.h"

#include <sqlite3.h>

namespace brim::test {

OtherConnection::OtherConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }

OtherConnection::~OtherConnection() { sqlite3_close(db_); }

bool OtherConnection::Exec(const std::string& sql) {
  return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

const char* ToString(StoreFailure failure) {
  switch (failure) {
    case StoreFailure::ReadOnly: return "read-only";
    case StoreFailure::Locked: return "locked";
    case StoreFailure::Full: return "full";
  }
  return "?";
}

std::unique_ptr<SqliteStore> OpenRefusingStore(const std::string& path, StoreFailure failure,
                                               std::unique_ptr<OtherConnection>& lock) {
  SqliteStoreOptions options;
  options.readOnly = failure == StoreFailure::ReadOnly;
  if (failure == StoreFailure::Full) options.maxBytes = 1;
  auto store = SqliteStore::Open(path, options);
  if (failure == StoreFailure::Locked) {
    lock = std::make_unique<OtherConnection>(path);
    lock->Exec("BEGIN IMMEDIATE");
  }
  return store;
}

}  // namespace brim::test
