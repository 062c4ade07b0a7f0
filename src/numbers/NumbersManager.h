// NumbersManager: keeps the six main numbers of a finished draw in the next of ten
// numbered slots of the preference store ("Numbers_1" … "Numbers_10", oldest first;
// "Index" the number of filled slots) and shows the save-success message. It sits on
// the save control of the draw screen, which it hides while the message is open.
//
// A saved set is the six main numbers of the draw the exit check finished (`drawn`, in
// the order they were drawn), joined by single spaces; the bonus is not saved. The store is the
// source of truth: every save reloads the slots first. Once ten slots are full each save drops the
// oldest set.
//
// A save that does not reach the store (read-only or full disk, a lock held by another
// process) shows a toast in the player's language instead of the success message, and
// the working copies are read back from the store, which still holds the sets it had.
//
// Hooks: Start (the first time its object is active) hides the message, shows its own
// object and loads the slots. Everything else runs from button clicks.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "state/DrawnNumbers.h"

namespace brim {

class PreferenceStore;

class Object;

class NumbersManager : public ComponentOf<NumbersManager> {
 public:
  BRIM_COMPONENT(NumbersManager)

  static constexpr int32_t kSlots = 10;

  std::array<std::string, kSlots> CollectNumbers;  // working copy; entry k-1 is slot k
  int32_t currentIndex = 0;                        // working copy of "Index"
  DrawnNumbers drawn;          // the set the exit check finished last; empty after a reset
  Ref<Object> saveSuccessMsg;  // the save-success message panel (scene)
  std::string saveRefusedKor;  // toast when there is no drawn set to save (scene)
  std::string saveRefusedEng;
  std::string saveFailedTextKor;  // toast of a save the store refused (scene)
  std::string saveFailedTextEng;

  // Keeps the current draw's set. When there is none (no draw finished since the last
  // reset) or it breaks the draw rule (CheckDrawNumbers) it writes nothing, logs why and
  // toasts saveRefused in the player's language.
  void saveNumbers();
  void MsgClose();
  // A stored "Index" outside 0 … 10 (never written by the app) is taken as missing, with
  // a warning line.
  void LoadNumbers();
  // The ten slots and "Index" in one transaction; false when none of it was stored.
  bool recordIt();

  // "Numbers_<k>" for slot k (1 … 10).
  static std::string SlotKey(int32_t slot);
  // The set stored in slot `slot` (1 … 10): six distinct numbers 1..45 separated by
  // spaces, " " after clearing, "" when missing; "" with a warning naming the slot and
  // the value when the stored text is none of these.
  static std::string ReadSlot(const PreferenceStore& store, int32_t slot);

  void Start() override;
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace brim
