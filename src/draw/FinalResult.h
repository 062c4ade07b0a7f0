// FinalResult: the result panel of a draw. Sets its titles in the player's language
// when it first starts and can blank its values; the exit check hands it the rate and
// the drawn set, which it shows.
// Hooks: Awake registers the first panel as the instance; Start applies the language.
#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Text;
struct DrawnNumbers;

class FinalResult : public ComponentOf<FinalResult> {
 public:
  BRIM_COMPONENT(FinalResult)

  static Ref<FinalResult> instance;

  std::string finalResultNumbersTitleKor, finalResultNumbersTitleEng;
  std::string finalResultNumbersRateTitleKor, finalResultNumbersRateTitleEng;
  std::string finalResultLuckyNumberTitleKor, finalResultLuckyNumberTitleEng;
  std::string saveTextKor, saveTextEng;
  std::array<Ref<Text>, 6> finalResultNumber;  // finalResultNumber1 … finalResultNumber6
  Ref<Text> finalResultRate;
  Ref<Text> finalResultLuckyNumber;
  Ref<Text> finalResultNumbersTitleText;
  Ref<Text> finalResultNumbersRateTitleText;
  Ref<Text> finalResultLuckyNumberTitleText;
  Ref<Text> SaveText;

  void FinalResultInitializing();
  // The lucky rate of the six main numbers, as FinalCheck::FormatRate writes it.
  void ShowRate(float rate);
  // The six main numbers in drawn order and the bonus.
  void ShowNumbers(const DrawnNumbers& drawn);

  void Awake() override;
  void Start() override;
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace brim
