// A second connection to a store file, as another process would hold it: to lock the
// store (BEGIN IMMEDIATE) or to write rows the game itself never writes.
#pragma once

#include <memory>
#include <string>

#include "platform/store/SqliteStore.h"

struct sqlite3;

namespace brim::test {

class OtherConnection {
 public:
  explicit OtherConnection(const std::string& path);
  ~OtherConnection();
  OtherConnection(const OtherConnection&) = delete;
  OtherConnection& operator=(const OtherConnection&) = delete;

  bool Exec(const std::string& sql);
  // From now on every write of `key` fails inside SQLite, as a write cut off in the
  // middle of a save would (a trigger that aborts the statement).
  bool RefuseKey(const std::string& key);
  // The first column of the first row of a query, as text ("" when there is none).
  std::string QueryText(const std::string& sql);

 private:
  sqlite3* db_ = nullptr;
};

// The ways a store refuses writes: opened read-only, locked by another connection (each
// write fails after the busy timeout), or full (no page beyond those the file has: a
// small change that fits may still succeed, a new long value does not).
enum class StoreFailure { ReadOnly, Locked, Full };
const char* ToString(StoreFailure failure);

// Opens the store file at `path` so that its writes fail as `failure` says; a lock is
// held by `lock` until it is reset.
std::unique_ptr<SqliteStore> OpenRefusingStore(const std::string& path, StoreFailure failure,
                                               std::unique_ptr<OtherConnection>& lock);

}  // namespace brim::test
