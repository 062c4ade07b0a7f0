/*
 * Keeps preferences in an SQLite file whose folder is mirrored to IndexedDB. MountFolder starts an
 * asynchronous load, FolderReady is polled until it ends, and Open must wait for that, since
 * before it the folder lacks what earlier visits saved. Reads go straight to the SQLite store;
 * writes pass through Flushed. The mount and flush state lives on Module.brimStore, one for the
 * page, shared by the static methods and the store.
 */
#include "platform/browser/BrowserStore.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>

#include "platform/Log.h"
#include "platform/store/SqliteStore.h"

namespace brim {

namespace {

// clang-format off
EM_JS(void, BrowserMountStoreFolder, (const char* folder), {
  const path = UTF8ToString(folder);
  const s = Module.brimStore = {ready: false, flushing: false, again: false, pending: 0, failed: ""};
  try {
    // mkdir throws when the folder is already there; that is no failure, so the error is dropped.
    FS.mkdir(path);
  } catch (e) {
  }
  try {
    FS.mount(IDBFS, {}, path);
  } catch (e) {
    // ready is set along with the reason so that callers polling for the folder do not wait
    // forever. s.flush stays unset, which makes later flushes do nothing.
    s.failed = 'cannot mount ' + path + ': ' + e;
    s.ready = true;
    return;
  }
  FS.syncfs(true, (err) => {
    if (err) s.failed = 'cannot load ' + path + ' from IndexedDB: ' + err;
    s.ready = true;
  });
  // One flush at a time; writes during a flush are taken by the next one.
  s.flush = () => {
    if (s.flushing) {
      // Three writes during one flush leave this one flag set, so a single further flush takes
      // them all; pending drops to 0 only after that one.
      s.again = true;
      return;
    }
    s.flushing = true;
    s.again = false;
    FS.syncfs(false, (err) => {
      s.flushing = false;
      if (err) console.error('preference store: flush to IndexedDB failed: ' + err);
      if (s.again) s.flush();
      else s.pending = 0;
    });
  };
});
// clang-format on

// clang-format off
EM_JS(int, BrowserStoreFolderState, (), {
  const s = Module.brimStore;
  if (!s || !s.ready) return 0;
  return s.failed ? 2 : 1;
});
// clang-format on

// clang-format off
EM_JS(char*, BrowserStoreFolderFailure, (), {
  const s = Module.brimStore;
  const text = s && s.failed ? s.failed : "";
  const n = lengthBytesUTF8(text) + 1;
  const p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});
// clang-format on

// clang-format off
EM_JS(void, BrowserStoreFlush, (), {
  const s = Module.brimStore;
  if (!s || !s.flush) return;
  s.pending = 1;
  s.flush();
});
// clang-format on

// clang-format off
EM_JS(int, BrowserStorePending, (), {
  const s = Module.brimStore;
  return s && (s.flushing || s.pending) ? 1 : 0;
});
// clang-format on

}  // namespace

void BrowserStore::MountFolder(const std::string& folder) {
  BrowserMountStoreFolder(folder.c_str());
}

bool BrowserStore::FolderReady() {
  const int state = BrowserStoreFolderState();
  // State 0 is still loading, 1 loaded, 2 failed. A failure also counts as ready, so the caller
  // can go on; told keeps the error to one line however often this is polled.
  if (state == 2) {
    static bool told = false;
    if (!told) {
      char* why = BrowserStoreFolderFailure();
      Log::Error(std::string("preference store: ") + why + "; nothing is kept after this visit");
      free(why);
      told = true;
    }
  }
  return state != 0;
}

// Gives 1 while a flush is running or waiting and 0 otherwise, not a number of flushes.
int BrowserStore::PendingFlushes() { return BrowserStorePending(); }

void BrowserStore::FlushFolder() { BrowserStoreFlush(); }

std::unique_ptr<BrowserStore> BrowserStore::Open(const std::string& file,
                                                 std::string* keptDamaged) {
  // A damaged store is kept beside a fresh one, as on the desktop.
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  StoreOpening opening = SqliteStore::OpenOrRecover(file, stamp);
  if (!opening.store) {
    Log::Error(opening.error);
    return nullptr;
  }
  if (!opening.keptDamaged.empty()) {
    Log::Error("the preference store " + file + " was damaged (" + opening.damage +
               "); it is kept as " + opening.keptDamaged + " and a fresh store is used");
    if (keptDamaged) *keptDamaged = opening.keptDamaged;
    // Recovery changed the folder without passing through Flushed, so the new state is sent to
    // IndexedDB here.
    BrowserStoreFlush();
  }
  return std::unique_ptr<BrowserStore>(new BrowserStore(std::move(opening.store)));
}

// Callers pass the result of the write, so it has ended in the in-memory folder before the flush
// copies it. A failed write starts no flush. The result tells of the SQLite write alone; the flush
// ends later.
bool BrowserStore::Flushed(bool written) {
  if (written) BrowserStoreFlush();
  return written;
}

int32_t BrowserStore::GetInt(const std::string& key, int32_t defaultValue) const {
  return file_->GetInt(key, defaultValue);
}
bool BrowserStore::SetInt(const std::string& key, int32_t value) {
  return Flushed(file_->SetInt(key, value));
}
std::string BrowserStore::GetString(const std::string& key, const std::string& defaultValue) const {
  return file_->GetString(key, defaultValue);
}
bool BrowserStore::SetString(const std::string& key, const std::string& value) {
  return Flushed(file_->SetString(key, value));
}
bool BrowserStore::HasKey(const std::string& key) const { return file_->HasKey(key); }
bool BrowserStore::DeleteKey(const std::string& key) { return Flushed(file_->DeleteKey(key)); }
bool BrowserStore::DeleteAll() { return Flushed(file_->DeleteAll()); }
// One flush request serves the whole batch, where separate Set calls would make one each.
bool BrowserStore::Commit(const StoreBatch& batch) { return Flushed(file_->Commit(batch)); }

}  // namespace brim
