#include "state/Balance.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/Log.h"
#include "platform/store/PreferenceStore.h"
#include "state/StoreKeys.h"

namespace brim {

namespace {

int32_t Moved(int32_t stored, int32_t amount) {
  const int64_t sum = int64_t{stored} + amount;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::optional<int32_t> ChangeBalance(PreferenceStore* store, int32_t points, int32_t hearts,
                                     const char* what) {
  if (!store) {
    Log::Error(std::string(what) + ": no preference store; the balance did not change");
    return std::nullopt;
  }
  const int32_t balance = Moved(store->GetInt(keys::kPoint, 0), points);
  StoreBatch batch;
  if (points != 0) batch.SetInt(keys::kPoint, balance);
  if (hearts != 0)
    batch.SetInt(keys::kDailyMiniGameHP, Moved(store->GetInt(keys::kDailyMiniGameHP, 0), hearts));
  if (!batch.empty() && !store->Commit(batch)) {
    Log::Error(std::string(what) + ": the change of " + std::to_string(points) + " points and " +
               std::to_string(hearts) + " hearts could not be stored");
    return std::nullopt;
  }
  return balance;
}

bool BalanceChanges::Change(PreferenceStore* store, int32_t points, int32_t hearts) {
  const auto clamp32 = [](int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
  };
  points_ += points;
  hearts_ += hearts;
  if (!pending()) return true;
  if (!ChangeBalance(store, clamp32(points_), clamp32(hearts_), what_)) return false;
  points_ = hearts_ = 0;
  return true;
}

}  // namespace brim
