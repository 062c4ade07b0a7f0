/*
 * Turns a finished draw into a line of text and keeps it in numbered slots. saveNumbers checks the
 * draw, reloads the working copies, places the set and writes everything back with recordIt; a
 * refused write reloads again, so the copies match the store. ReadSlot filters what is loaded, so
 * a load leaves a valid set, a lone space or an empty string in each entry of CollectNumbers.
 */
#include "numbers/NumbersManager.h"

#include <algorithm>
#include <charconv>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "services/AudioManager.h"
#include "state/DataManager.h"
#include "state/Overlay.h"
#include "state/StoreKeys.h"

namespace brim {

std::string NumbersManager::SlotKey(int32_t slot) { return keys::NumbersSlot(slot); }

std::string NumbersManager::ReadSlot(const PreferenceStore& store, int32_t slot) {
  const std::string key = SlotKey(slot);
  const std::string value = store.GetString(key, "");
  if (value.empty() || value == " ") return value;  // never filled, or cleared
  std::array<bool, 46> seen{};
  int count = 0;
  bool ok = true;
  size_t at = 0;
  // The bound includes size() so that a trailing space is seen as an empty last token and refused;
  // after a proper last number, at is size() + 1 and the loop ends.
  while (ok && at <= value.size()) {
    const size_t end = std::min(value.find(' ', at), value.size());
    int32_t n = 0;
    const auto [ptr, ec] = std::from_chars(value.data() + at, value.data() + end, n);
    // The order matters: the range test guards the index into seen, and count grows only for a new
    // valid number, so a seventh one refuses the text. Comparing ptr with the token's end refuses
    // leftovers such as "7a".
    ok = end > at && ec == std::errc() && ptr == value.data() + end && n >= 1 && n <= 45 &&
         !seen[static_cast<size_t>(n)] && ++count <= 6;
    if (ok) seen[static_cast<size_t>(n)] = true;
    at = end + 1;
  }
  if (ok && count == 6) return value;
  // Limits what a damaged value can put into the log: 40 characters, with control bytes replaced
  // so that it stays one line.
  std::string shown = value.size() > 40 ? value.substr(0, 40) + "..." : value;
  for (char& c : shown)
    if (static_cast<unsigned char>(c) < 0x20) c = '?';
  Log::Warning("saved sets: stored \"" + key + "\" holds \"" + shown +
               "\", not six different numbers 1..45; treated as missing");
  return "";
}

void NumbersManager::Start() {
  if (Object* msg = saveSuccessMsg.Get()) msg->SetActive(false);
  object().SetActive(true);
  LoadNumbers();
}

void NumbersManager::RemapReferences(const CloneMap& map) {
  saveSuccessMsg = map.Map(saveSuccessMsg);
}

void NumbersManager::LoadNumbers() {
  const PreferenceStore& store = *engine().services().store;
  currentIndex = store.GetInt(keys::kIndex, 0);
  if (currentIndex < 0 || currentIndex > kSlots) {
    Log::Warning("saved sets: stored \"Index\" is " + std::to_string(currentIndex) +
                 ", outside 0 to 10; treated as missing (0)");
    currentIndex = 0;
  }
  for (int32_t k = 1; k <= kSlots; ++k)
    CollectNumbers[static_cast<size_t>(k - 1)] = ReadSlot(store, k);
}

bool NumbersManager::recordIt() {
  StoreBatch batch;
  // All slots are written, so one that ReadSlot took as missing is stored as an empty string from
  // then on.
  for (int32_t k = 1; k <= kSlots; ++k)
    batch.SetString(SlotKey(k), CollectNumbers[static_cast<size_t>(k - 1)]);
  batch.SetInt(keys::kIndex, currentIndex);
  return engine().services().store->Commit(batch);
}

void NumbersManager::saveNumbers() {
  // The set the exit check finished; checked before anything changes.
  if (const std::string why = drawn.Check(); !why.empty()) {
    Log::Error("save numbers: no drawn set to save (" + why + "); nothing saved");
    Toast(saveRefusedKor, saveRefusedEng);
    return;
  }
  std::string set;
  for (size_t i = 0; i < DrawnNumbers::kMain; ++i)
    set += (i > 0 ? " " : "") + std::to_string(drawn.balls[i]);

  LoadNumbers();

  if (AudioManager* audio = AudioManager::instance.Get())
    audio->OnClickSave();
  else
    Log::Warning("save numbers: no sound manager for the save sound");

  int32_t slot = currentIndex;
  // With 3 filled slots the set goes to entry 3, which is slot 4, and the index becomes 4. With
  // 10, entries 1 to 9 move down to 0 to 8, the set takes entry 9 and the index is 10 again.
  if (currentIndex == kSlots) {
    for (size_t k = 0; k + 1 < CollectNumbers.size(); ++k)
      CollectNumbers[k] = CollectNumbers[k + 1];
    currentIndex = kSlots - 1;
    slot = kSlots - 1;
  }
  CollectNumbers[static_cast<size_t>(slot)] = set;
  currentIndex = slot + 1;
  if (!recordIt()) {
    // Nothing reached the store: the working copies go back to what it holds.
    LoadNumbers();
    Toast(saveFailedTextKor, saveFailedTextEng);
    return;
  }

  if (Object* msg = saveSuccessMsg.Get()) msg->SetActive(true);
  object().SetActive(false);
}

void NumbersManager::MsgClose() {
  object().SetActive(true);
  if (Object* msg = saveSuccessMsg.Get()) msg->SetActive(false);
  LoadNumbers();
}

}  // namespace brim
