// LottoRecord: the newest past winning draw, taken once per run from the run's
// DrawHistory (the packaged table "Lotto_DB", newest draw first, every round from 1, with
// the fetched rounds kept in the data dir, loaded by the host before the first frame).
// Also carries the flag that tells the intro screen whether the start-up logo is still
// to be shown.
//
// An app-lifetime singleton: the first instance registers and survives scene loads; a
// copy brought by a later load destroys itself, so the values and the cleared logo
// flag of the first stay.
//
// Hooks: Awake registers (or destroys a copy) and sets `startUp`; Start (the registered
// instance's only start) takes the newest shipped draw and then the newest fetched one
// (and logs the table's row count, or that there is none); Update follows the
// history when the feed adds rounds while the game runs: the newest draw is then the
// newest fetched one. Until then, and where loading fails, the round and the numbers
// are 0, which match no ticket number.
#pragma once

#include <array>
#include <cstdint>

#include "platform/AppSingleton.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class LottoRecord : public ComponentOf<LottoRecord>, public AppSingleton<LottoRecord> {
 public:
  BRIM_COMPONENT(LottoRecord)
  // Loads before the components of the same load that read the draw when they start.
  int ExecutionOrder() const override { return -180; }

  bool startUp = false;        // true from registration until the intro screen clears it
  int32_t currentRound = 0;    // round of the newest draw: the number of data rows
  int32_t currentNumber1 = 0;  // its six main numbers, in table column order
  int32_t currentNumber2 = 0;
  int32_t currentNumber3 = 0;
  int32_t currentNumber4 = 0;
  int32_t currentNumber5 = 0;
  int32_t currentNumber6 = 0;
  int32_t currentNumber7 = 0;  // its bonus number

  // The numbers of a past round (six main numbers, then the bonus), for checking a
  // ticket against its own draw. False when the history has no such round.
  bool FindRound(int32_t round, std::array<int32_t, 7>& numbers) const;

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // The newest draw from the history once it holds rounds past the shipped table.
  void FollowHistory();

  bool loaded_ = false;
  uint64_t historyVersion_ = 0;
};

}  // namespace brim
