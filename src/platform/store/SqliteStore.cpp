/*
 * Keeps preferences in one SQLite table with a row per key, holding a type number and either an
 * integer or a text. OpenChecked sets up the connection, and OpenOrRecover builds on it to move a
 * damaged file aside and start a fresh one. Reads and writes share statements that Prepare
 * compiles once, so each use has to reset its statement afterwards. The single setters become
 * batches of one for Commit; Commit and Update both finish larger transactions through
 * CommitInTransaction, and refused writes are logged and returned as false.
 */
#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/Log.h"

namespace brim {

namespace {
// These numbers are stored in the file and are also written out as 0 and 1 in the SQL of Prepare,
// so changing one here would make existing rows read as the other type or as damage.
constexpr int kTypeInt = 0;
constexpr int kTypeString = 1;

void Finalize(sqlite3_stmt*& s) {
  if (s) sqlite3_finalize(s);
  s = nullptr;
}

// Resets a statement on every path out of a read or write.
struct StmtReset {
  // A SELECT that stopped on a row keeps its read transaction open until it is reset, and the next
  // user of the shared statement needs it back at the start.
  sqlite3_stmt* s;
  ~StmtReset() {
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
  }
};

// SQLITE_TRANSIENT makes SQLite copy the bytes, so the key need not outlive the call. Parameters
// are numbered from 1.
void BindKey(sqlite3_stmt* s, const std::string& key) {
  sqlite3_bind_text(s, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

// The text is fetched before its length because fetching may convert the value, and the length
// must be that of the converted form. NULL comes out as an empty string.
std::string ColumnText(sqlite3_stmt* s, int column) {
  const unsigned char* text = sqlite3_column_text(s, column);
  const int bytes = sqlite3_column_bytes(s, column);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(bytes))
              : std::string();
}

// A stored value as the warning shows it: integers as they are, anything else quoted
// and cut short.
std::string Shown(sqlite3_stmt* s, int column) {
  // The type is asked before ColumnText runs, since SQLite no longer defines the column's type
  // after a conversion.
  switch (sqlite3_column_type(s, column)) {
    case SQLITE_INTEGER:
      return std::to_string(sqlite3_column_int64(s, column));
    case SQLITE_NULL:
      return "nothing";
    case SQLITE_FLOAT:
      return "the number " + ColumnText(s, column);
    default: {
      std::string text = ColumnText(s, column);
      if (text.size() > 40) text = text.substr(0, 40) + "...";
      return "the text \"" + text + "\"";
    }
  }
}

std::string ShownDefault(int32_t v) { return std::to_string(v); }
std::string ShownDefault(const std::string& v) { return "\"" + v + "\""; }

// T selects the ShownDefault overload, so a text default appears in quotes and a number bare:
// stored "volume" holds the text "loud", not an integer; read as 5.
template <class T>
void Unreadable(const std::string& key, const std::string& value, const char* want, const T& def) {
  Log::Warning("stored \"" + key + "\" holds " + value + ", not " + want + "; read as " +
               ShownDefault(def));
}
}  // namespace

// Opens without the page check and without recovery: a damaged file stays where it is and the
// caller gets null.
std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path,
                                               const SqliteStoreOptions& options) {
  int code = SQLITE_OK;
  std::string why;
  std::unique_ptr<SqliteStore> store = OpenChecked(path, options, false, code, why);
  if (!store) Log::Error(why);
  return store;
}

// On failure returns null with the reason in `why` and a primary SQLite result code in `code`, by
// which OpenOrRecover tells damage from other trouble. The steps depend on their order: the table
// has to exist before the statements that name it can be prepared.
std::unique_ptr<SqliteStore> SqliteStore::OpenChecked(const std::string& path,
                                                      const SqliteStoreOptions& options,
                                                      bool quickCheck, int& code,
                                                      std::string& why) {
  sqlite3* db = nullptr;
  const int flags =
      options.readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
  code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  if (code != SQLITE_OK) {
    // SQLite usually hands back a connection even when opening fails; it carries the message and
    // still has to be closed. It is null when there was no memory for it.
    why = "cannot open the preference store " + path + ": " +
          (db ? sqlite3_errmsg(db) : "out of memory");
    // The low byte is the primary code: 526, a folder in place of the file, becomes 14,
    // SQLITE_CANTOPEN.
    code &= 0xff;
    if (db) sqlite3_close(db);
    return nullptr;
  }
  // Opening is no frame: another copy of the game starting at the same moment may hold
  // the store for a while. Afterwards writes wait only the short time of the options.
  sqlite3_busy_timeout(db, std::max(options.busyTimeoutMs, 2000));
  // A read-only store keeps whatever journal mode and table it has.
  const char* setup = options.readOnly ? "SELECT 1;"
                                       : "PRAGMA journal_mode=WAL;"
                                         "PRAGMA synchronous=NORMAL;"
                                         "CREATE TABLE IF NOT EXISTS prefs ("
                                         "  key TEXT PRIMARY KEY NOT NULL,"
                                         "  type INTEGER NOT NULL,"
                                         "  ivalue INTEGER,"
                                         "  svalue TEXT);";
  char* err = nullptr;
  code = sqlite3_exec(db, setup, nullptr, nullptr, &err);
  // Copies that make a fresh store together race to turn on its journal: SQLite then
  // answers busy at once, without waiting, to the ones that lost. They try again, for
  // up to about 3 s.
  const auto busy = [](int result) {
    return (result & 0xff) == SQLITE_BUSY || (result & 0xff) == SQLITE_LOCKED;
  };
  for (int attempt = 0; attempt < 120 && busy(code); ++attempt) {
    sqlite3_free(err);
    err = nullptr;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    code = sqlite3_exec(db, setup, nullptr, nullptr, &err);
  }
  if (code != SQLITE_OK) {
    // The message is copied into `why` before the calls below free it and close the connection.
    why = "cannot prepare the preference store " + path + ": " + (err ? err : sqlite3_errmsg(db));
    code = sqlite3_extended_errcode(db) & 0xff;
    sqlite3_free(err);
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns the connection, so the later failure paths just return and its
  // destructor closes it.
  std::unique_ptr<SqliteStore> store(new SqliteStore(db));
  if (quickCheck) {
    // Damage the open does not see (a page overwritten) shows here. The check reads
    // every page once: a store of a few keys takes well under a millisecond.
    sqlite3_stmt* check = nullptr;
    std::string verdict;
    // The argument 1 stops the check at the first problem; a sound file answers with the single
    // row "ok".
    code = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &check, nullptr);
    if (code == SQLITE_OK) {
      code = sqlite3_step(check);
      if (code == SQLITE_ROW) {
        verdict = ColumnText(check, 0);
        code = SQLITE_OK;
      }
    }
    if (code != SQLITE_OK) code = sqlite3_extended_errcode(db) & 0xff;
    // Must happen before any return below: sqlite3_close refuses to close a connection that still
    // has an unfinalized statement.
    if (check) sqlite3_finalize(check);
    // Damage found by the check arrives as a row of text and not as an error, so it gets the code
    // that makes OpenOrRecover set the file aside.
    if (code == SQLITE_OK && verdict != "ok") code = SQLITE_CORRUPT;
    if (code != SQLITE_OK) {
      why = "the preference store " + path +
            " fails its check: " + (verdict.empty() ? sqlite3_errmsg(db) : verdict);
      return nullptr;
    }
  }
  sqlite3_busy_timeout(db, options.busyTimeoutMs);
  if (options.maxBytes > 0) {
    // A limit of 1000000 bytes gives 244 pages, and one smaller than a page still gives 1. SQLite
    // keeps the page limit per connection, so it is set at each opening; a write that would pass
    // it fails as a full disk does.
    const int64_t pages = std::max<int64_t>(1, options.maxBytes / 4096);
    if (!store->Exec(
            ("PRAGMA page_size=4096; PRAGMA max_page_count=" + std::to_string(pages)).c_str(),
            why)) {
      why = "cannot limit the preference store " + path + ": " + why;
      code = SQLITE_ERROR;
      return nullptr;
    }
  }
  // A read-only store without the prefs table fails here, since its setup does not create one.
  if (!store->Prepare()) {
    why = "cannot prepare the preference store " + path;
    code = sqlite3_extended_errcode(db) & 0xff;
    return nullptr;
  }
  code = SQLITE_OK;
  return store;
}

// Ends in one of three ways: a store that opened normally; a fresh store, with `damage` and
// `keptDamaged` telling what happened to the old one; or no store and a reason in `error`.
StoreOpening SqliteStore::OpenOrRecover(const std::string& path, const std::string& stamp,
                                        const SqliteStoreOptions& options) {
  namespace fs = std::filesystem;
  StoreOpening result;
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  int code = SQLITE_OK;
  std::string why;
  // A path with nothing at it does not count as damage: it goes on to OpenChecked, which creates
  // the file unless the options say read-only.
  if (fs::exists(status) && !fs::is_regular_file(status)) {
    result.damage =
        fs::is_directory(status) ? "a folder is where the store should be" : "not a file";
    code = SQLITE_NOTADB;
  } else {
    result.store = OpenChecked(path, options, true, code, why);
    if (result.store) return result;
    // Only these two codes speak of the file's content. Moving the file aside for any other reason
    // could put away an intact store.
    if (code != SQLITE_NOTADB && code != SQLITE_CORRUPT) {
      // Not the file's fault: a folder that cannot be written, a full disk, a lock.
      result.error = why;
      return result;
    }
    result.damage = why;
  }
  // Keep the damaged file (and its journals) beside the fresh store, under a name no
  // earlier damage took.
  std::string kept = path + ".damaged-" + stamp;
  // symlink_status does not follow links, so even a link that points nowhere counts as a taken
  // name. The names tried end in the stamp, then "-2", "-3" and so on.
  for (int n = 2; fs::exists(fs::symlink_status(kept, ec)); ++n)
    kept = path + ".damaged-" + stamp + "-" + std::to_string(n);
  fs::rename(path, kept, ec);
  // Stops before a fresh store is opened, since the old file is still at the path.
  if (ec) {
    result.error = "the preference store " + path + " is damaged (" + result.damage +
                   ") and cannot be moved aside: " + ec.message();
    return result;
  }
  // SQLite finds journals by the database's name, so one left behind would be taken as belonging
  // to the fresh store. That is why a journal that cannot be renamed is removed instead.
  for (const char* journal : {"-wal", "-shm", "-journal"}) {
    if (!fs::exists(fs::symlink_status(path + journal, ec))) continue;
    fs::rename(path + journal, kept + journal, ec);
    if (ec) fs::remove(path + journal, ec);
  }
  result.keptDamaged = kept;
  // The path is free now, so this creates an empty store, except with read-only options, where it
  // fails and the reason goes to `error`.
  result.store = OpenChecked(path, options, true, code, why);
  if (!result.store) result.error = why;
  return result;
}

// In each statement ?1 is the key and ?2 the value, as BindKey and Apply bind them. The two
// inserts also overwrite an existing row, where `excluded` means the row that was to be inserted;
// they set the other value column to NULL, so a key that changes type keeps nothing of its old
// value.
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

// The statements go first, because sqlite3_close would refuse and leave the connection open while
// one of them exists.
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
  BindKey(get_, key);
  if (sqlite3_step(get_) != SQLITE_ROW) return defaultValue;
  // The storage class is tested before the number, because sqlite3_column_int turns a text such as
  // "abc" into 0, which would pass for kTypeInt.
  if (sqlite3_column_type(get_, 0) != SQLITE_INTEGER || sqlite3_column_int(get_, 0) != kTypeInt) {
    // A key of the other type reads as the default; one of neither type is damage.
    const bool isString = sqlite3_column_type(get_, 0) == SQLITE_INTEGER &&
                          sqlite3_column_int(get_, 0) == kTypeString;
    Unreadable(key, isString ? Shown(get_, 2) : Shown(get_, 0) + " as its type", "an integer",
               defaultValue);
    return defaultValue;
  }
  // SQLite does not enforce a column's declared type, so an ivalue can be NULL or a text even in a
  // row marked as an integer.
  if (sqlite3_column_type(get_, 1) != SQLITE_INTEGER) {
    Unreadable(key, Shown(get_, 1), "an integer", defaultValue);
    return defaultValue;
  }
  // Read as 64 bits so that a value out of range is noticed; sqlite3_column_int would keep the low
  // 32 bits and return 4294967301 as 5.
  const sqlite3_int64 v = sqlite3_column_int64(get_, 1);
  if (v < INT32_MIN || v > INT32_MAX) {
    Unreadable(key, Shown(get_, 1), "a 32-bit integer", defaultValue);
    return defaultValue;
  }
  return static_cast<int32_t>(v);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
  StmtReset reset{get_};
  BindKey(get_, key);
  if (sqlite3_step(get_) != SQLITE_ROW) return defaultValue;
  if (sqlite3_column_type(get_, 0) != SQLITE_INTEGER ||
      sqlite3_column_int(get_, 0) != kTypeString) {
    const bool isInt =
        sqlite3_column_type(get_, 0) == SQLITE_INTEGER && sqlite3_column_int(get_, 0) == kTypeInt;
    Unreadable(key, isInt ? "the integer " + Shown(get_, 1) : Shown(get_, 0) + " as its type",
               "a text", defaultValue);
    return defaultValue;
  }
  // The column is declared TEXT, so SQLite stores a plain number put there as text; what is
  // refused here is NULL or a blob.
  if (sqlite3_column_type(get_, 2) != SQLITE_TEXT) {
    Unreadable(key, Shown(get_, 2), "a text", defaultValue);
    return defaultValue;
  }
  return ColumnText(get_, 2);
}

// True for a key of either type, so a key can exist while GetInt or GetString still returns the
// default.
bool SqliteStore::HasKey(const std::string& key) const {
  StmtReset reset{get_};
  BindKey(get_, key);
  return sqlite3_step(get_) == SQLITE_ROW;
}

// Runs one write, inside the caller's transaction if there is one and otherwise as its own.
// Deleting an absent key also ends in SQLITE_DONE and counts as success.
bool SqliteStore::Apply(const StoreBatch::Write& write, std::string& why) {
  sqlite3_stmt* s = write.kind == StoreBatch::Write::Kind::Int      ? setInt_
                    : write.kind == StoreBatch::Write::Kind::String ? setString_
                                                                    : delete_;
  StmtReset reset{s};
  BindKey(s, write.key);
  if (write.kind == StoreBatch::Write::Kind::Int) sqlite3_bind_int(s, 2, write.intValue);
  if (write.kind == StoreBatch::Write::Kind::String)
    sqlite3_bind_text(s, 2, write.stringValue.c_str(), static_cast<int>(write.stringValue.size()),
                      SQLITE_TRANSIENT);
  if (sqlite3_step(s) == SQLITE_DONE) return true;
  why = sqlite3_errmsg(db_);
  return false;
}

// For SQL without results. SQLite allocates the message, which must be freed with sqlite3_free;
// that accepts null too.
bool SqliteStore::Exec(const char* sql, std::string& why) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) == SQLITE_OK) return true;
  why = err ? err : sqlite3_errmsg(db_);
  sqlite3_free(err);
  return false;
}

bool SqliteStore::SetInt(const std::string& key, int32_t value) {
  return Commit(StoreBatch().SetInt(key, value));
}

bool SqliteStore::SetString(const std::string& key, const std::string& value) {
  return Commit(StoreBatch().SetString(key, value));
}

bool SqliteStore::DeleteKey(const std::string& key) { return Commit(StoreBatch().DeleteKey(key)); }

// Runs its own statement because a StoreBatch has no write that clears everything. A single
// statement is atomic, so a failure leaves all the keys in place.
bool SqliteStore::DeleteAll() {
  StmtReset reset{deleteAll_};
  if (sqlite3_step(deleteAll_) == SQLITE_DONE) return true;
  Log::Error(std::string("could not clear the preference store: ") + sqlite3_errmsg(db_));
  return false;
}

// The caller must have begun the transaction. The loop stops at the first failed write, and the
// rollback's message goes elsewhere, so `why` keeps the original reason.
bool SqliteStore::CommitInTransaction(const StoreBatch& batch, std::string& why) {
  bool ok = true;
  for (size_t i = 0; ok && i < batch.writes().size(); ++i) ok = Apply(batch.writes()[i], why);
  if (ok) ok = Exec("COMMIT", why);
  // After some errors, such as a full disk, SQLite has already rolled back by itself, and
  // autocommit is on again. Otherwise, as after a COMMIT refused as busy, the transaction is still
  // open and would make the next BEGIN fail.
  if (!ok && !sqlite3_get_autocommit(db_)) {
    std::string ignored;
    Exec("ROLLBACK", ignored);
  }
  return ok;
}

void SqliteStore::ReportRefused(const StoreBatch& batch, const std::string& why) const {
  std::string keys;
  for (const auto& w : batch.writes()) keys += (keys.empty() ? "\"" : ", \"") + w.key + "\"";
  // Update reports with an empty batch when it could not begin, as there are no keys to name yet.
  if (keys.empty()) keys = "a change";
  Log::Error("could not store " + keys + ": " + why +
             (batch.writes().size() > 1 ? "; none of them was stored" : ""));
}

bool SqliteStore::Commit(const StoreBatch& batch) {
  if (batch.empty()) return true;
  std::string why;
  bool ok = true;
  if (batch.writes().size() == 1) {
    // One statement is a transaction of its own.
    ok = Apply(batch.writes().front(), why);
  } else {
    // IMMEDIATE takes the write lock first, so a busy store fails here and not halfway.
    ok = Exec("BEGIN IMMEDIATE", why) && CommitInTransaction(batch, why);
  }
  if (ok) return true;
  ReportRefused(batch, why);
  return false;
}

// `change` reads through this same connection and so inside the transaction. It must not commit a
// batch of several writes to this store or call Update again, because SQLite refuses a BEGIN
// within a transaction.
bool SqliteStore::Update(const Change& change) {
  std::string why;
  StoreBatch batch;
  // The write lock is taken before the first read, so no other process writes between
  // what `change` reads and what it writes.
  if (!Exec("BEGIN IMMEDIATE", why)) {
    ReportRefused(batch, why);
    return false;
  }
  change(*this, batch);
  // Nothing to write counts as success; the rollback is there to give up the write lock.
  if (batch.empty()) {
    std::string ignored;
    Exec("ROLLBACK", ignored);
    return true;
  }
  if (CommitInTransaction(batch, why)) return true;
  ReportRefused(batch, why);
  return false;
}

}  // namespace brim
