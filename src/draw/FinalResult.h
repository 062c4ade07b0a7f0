// FinalResult: the result panel of a draw. Sets its titles in the player's language
// when it first starts and can blank its values; the exit check writes the values.
// Hooks: Awake registers the first panel as the instance; Start applies the language.
#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Text;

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

  void Awake() override;
  void Start() override;
  void RemapReferences(const CloneMap& map) override;
};

}  // namespace brim
