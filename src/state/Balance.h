// The one way the mini-games change what the player keeps: the balance ("Point") and
// the day's hearts ("dailyMiniGameHP") move by an amount, in one transaction, from the
// values in the store.
#pragma once

#include <cstdint>
#include <optional>

namespace brim {

class PreferenceStore;

// Adds `points` to "Point" and `hearts` to "dailyMiniGameHP" in one transaction (read and
// written inside it: ChangeWallet, state/Wallet.h), each
// kept at 0 or more and within 32 bits (a key whose amount is 0 is not written). Gives
// the stored balance after the change; nothing (and an error line naming `what`) when
// there is no store or it refused the write: then nothing changed.
std::optional<int32_t> ChangeBalance(PreferenceStore* store, int32_t points, int32_t hearts,
                                     const char* what);

// The changes one scene makes through ChangeBalance. A change the store refused is kept
// and tried again with the next one, and by Flush (when the app pauses or quits and when
// the scene is left), so a store that is briefly unwritable loses nothing.
class BalanceChanges {
 public:
  explicit BalanceChanges(const char* what) : what_(what) {}
  // Stores this change with any refused before it; false when the store refused.
  bool Change(PreferenceStore* store, int32_t points, int32_t hearts);
  bool Flush(PreferenceStore* store) { return Change(store, 0, 0); }
  bool pending() const { return points_ != 0 || hearts_ != 0; }

 private:
  const char* what_;
  int64_t points_ = 0, hearts_ = 0;  // refused so far
};

}  // namespace brim
