/*
 * Works out new point and heart values from the stored ones and queues only the keys a change
 * touches. ChangeWallet wraps AddWalletChange in a store update and gives the new values only when
 * the update reports success.
 */
#include "state/Wallet.h"

#include <algorithm>
#include <limits>

namespace brim {

WalletValues ReadWallet(const PreferenceStore& store) {
  return {store.GetInt(keys::kPoint, 0), store.GetInt(keys::kDailyMiniGameHP, 0)};
}

WalletValues AddWalletChange(const PreferenceStore& now, const WalletChange& change,
                             StoreBatch& batch) {
  const WalletValues before = ReadWallet(now);
  WalletValues after = before;
  // The sum is made in 64 bits before clamping: 2147483647 points plus 5 gives 2147483652, which
  // comes back to 2147483647 instead of overflowing 32 bits.
  constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
  const bool pointsChange = change.points != 0 || change.repair;
  if (pointsChange)
    after.points =
        static_cast<int32_t>(std::clamp<int64_t>(int64_t{before.points} + change.points, 0, kMax));
  const bool heartsChange = change.setHearts || change.hearts != 0;
  if (heartsChange) {
    const int64_t hearts =
        change.setHearts ? *change.setHearts : int64_t{before.hearts} + change.hearts;
    after.hearts = static_cast<int32_t>(std::clamp<int64_t>(hearts, 0, kMax));
  }
  // A hearts-only change leaves the balance key unwritten, so `after.points` is then the stored
  // value, unclamped.
  if (pointsChange) batch.SetInt(keys::kPoint, after.points);
  if (heartsChange) batch.SetInt(keys::kDailyMiniGameHP, after.hearts);
  return after;
}

std::optional<WalletValues> ChangeWallet(PreferenceStore& store, const WalletChange& change,
                                         const StoreBatch& with) {
  WalletValues after;
  const bool stored = store.Update([&](const PreferenceStore& now, StoreBatch& batch) {
    after = AddWalletChange(now, change, batch);
    // Queued in the same batch as the wallet's writes, so both belong to one update.
    for (const StoreBatch::Write& w : with.writes()) {
      if (w.kind == StoreBatch::Write::Kind::Int) batch.SetInt(w.key, w.intValue);
      if (w.kind == StoreBatch::Write::Kind::String) batch.SetString(w.key, w.stringValue);
      if (w.kind == StoreBatch::Write::Kind::Delete) batch.DeleteKey(w.key);
    }
  });
  if (!stored) return std::nullopt;
  return after;
}

}  // namespace brim
