// LanguageLabel: a fixed label with a Korean and an English text, written when its
// object starts, by DataManager's language code ("kor" is Korean, anything else
// English). For the labels no other component owns.
#pragma once

#include <string>

#include "platform/Component.h"

namespace brim {

class Text;

class LanguageLabel : public ComponentOf<LanguageLabel> {
 public:
  BRIM_COMPONENT(LanguageLabel)
  std::string textKor;
  std::string textEng;

  void Start() override;

  // Adds a LanguageLabel to the text's object.
  static LanguageLabel& Attach(Text& text, std::string korean, std::string english);
};

}  // namespace brim
