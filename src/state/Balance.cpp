/*
 * Moves the stored balance by relative amounts and gives each scene a running sum of what the
 * store has refused. Change adds to that sum, hands the whole of it to ChangeBalance, and clears
 * it only after a successful write.
 */
#include "state/Balance.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "platform/store/PreferenceStore.h"
#include "state/Wallet.h"

namespace brim {

std::optional<int32_t> ChangeBalance(PreferenceStore* store, int32_t points, int32_t hearts,
                                     const char* what) {
  if (!store) {
    Log::Error(std::string(what) + ": no preference store; the balance did not change");
    return std::nullopt;
  }
  // Read and written in one transaction, so another copy of the game changing the
  // balance at the same moment loses nothing and doubles nothing.
  const std::optional<WalletValues> after =
      ChangeWallet(*store, {points, hearts, std::nullopt, false});
  if (!after) {
    Log::Error(std::string(what) + ": the change of " + std::to_string(points) + " points and " +
               std::to_string(hearts) + " hearts could not be stored");
    return std::nullopt;
  }
  return after->points;
}

bool BalanceChanges::Change(PreferenceStore* store, int32_t points, int32_t hearts) {
  const auto clamp32 = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  };
  // The sums are 64-bit, so they cannot wrap before clamp32. After a refused +50, a change of +30
  // writes 80 in one go.
  points_ += points;
  hearts_ += hearts;
  // Flush on a scene that owes nothing ends here, without needing a store.
  if (!pending()) return true;
  if (!ChangeBalance(store, clamp32(points_), clamp32(hearts_), what_)) return false;
  points_ = hearts_ = 0;
  return true;
}

}  // namespace brim
