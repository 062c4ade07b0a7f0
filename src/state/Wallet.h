// The player's balance ("Point") and mini-game hearts ("dailyMiniGameHP") as the store
// holds them, and the one place that changes them (the main scene through DataManager,
// the mini-games through ChangeBalance, state/Balance.h). Every change is made relative to the
// stored values inside one write transaction, so two copies of the game running at
// once neither lose nor double a change: a copy that adds 5 while the other adds 150
// leaves the balance 155 higher, whatever the order.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/store/PreferenceStore.h"
#include "state/StoreKeys.h"

namespace brim {

struct WalletValues {
  int32_t points = 0;
  int32_t hearts = 0;
};

struct WalletChange {
  int64_t points = 0;  // added to the stored balance; the result stays within 0 … 2^31-1
  int32_t hearts = 0;  // added to the stored hearts; the result stays ≥ 0
  std::optional<int32_t> setHearts;  // instead of adding: the hearts become this (the daily refill)
  // Write the balance even when `points` is 0, so a stored balance below 0 (written by
  // an older version) becomes 0 and a missing one is written as 0.
  bool repair = false;
};

// Both values as stored (missing: 0).
WalletValues ReadWallet(const PreferenceStore& store);

// The writes of `change` against what `now` holds, added to `batch`; gives the values
// after it. For a change that also depends on other stored keys, inside
// PreferenceStore::Update (the daily reward reads "Time" in the same transaction).
WalletValues AddWalletChange(const PreferenceStore& now, const WalletChange& change,
                             StoreBatch& batch);

// The change, with the other writes of `with`, in one transaction; the stored values
// after it, or nothing (an error line, nothing changed) when the store refused.
std::optional<WalletValues> ChangeWallet(PreferenceStore& store, const WalletChange& change,
                                         const StoreBatch& with = {});

}  // namespace brim
