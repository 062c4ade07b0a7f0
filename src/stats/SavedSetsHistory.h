// SavedSetsHistory: how each saved set would have fared in every past round, on a page
// opened from "Saved Numbers": per set its balls, how many rounds it would have won each
// prize rank (1st … 5th, by the ticket's rank rule) and the newest round it would have
// won anything. The filled slots are listed in slot order, packed from the top.
//
// Hooks: OnEnable reads the ten slots from the preference store and works the figures
// out over DrawHistory::Shared(); Update does it again when the table changes while shown.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Object;
class Text;

class SavedSetsHistory : public ComponentOf<SavedSetsHistory> {
 public:
  BRIM_COMPONENT(SavedSetsHistory)
  static constexpr size_t kRows = 10;

  // ---- the page's parts (scene); row k shows the k-th filled slot ----
  std::array<Ref<Object>, kRows> rows;
  std::array<Ref<Text>, kRows> slotLabels;  // the slot's number
  std::array<Ref<Text>, kRows> sets;        // the set as text, shown as balls
  std::array<Ref<Text>, kRows> ranks;       // the count of each rank
  std::array<Ref<Text>, kRows> lastWins;    // the newest round it would have won
  Ref<Text> caption;
  Ref<Object> empty;  // shown when no slot holds a set

  // ---- texts: "{name}" is replaced by a figure; Kor and Eng by the device language ----
  std::string captionKor, captionEng;  // {draws} {first} {last}
  std::string ranksKor, ranksEng;      // {1} … {5}
  std::string lastKor, lastEng;        // {round} {rank}
  std::string noWinKor, noWinEng;
  std::array<std::string, 5> rankNamesKor, rankNamesEng;

  // The six numbers of a slot's text ("25 8 26 13 18 22"): nothing unless it holds six
  // distinct numbers of 1..45 and nothing else.
  static std::optional<std::array<int32_t, 6>> ParseSet(const std::string& text);

  void OnEnable() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  void Refresh();
  uint64_t shownVersion_ = 0;
};

}  // namespace brim
