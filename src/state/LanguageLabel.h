// LanguageLabel: a fixed label with a Korean and an English text, written whenever its
// object is shown, by DataManager's language code ("kor" is Korean, anything else
// English). For the labels no other component owns. The code is set while the scene
// wakes (LocalizeManager), before any label of a panel can be shown.
#pragma once

#include <string>

#include "platform/Component.h"

namespace brim {

class Config;
class Text;

class LanguageLabel : public ComponentOf<LanguageLabel> {
 public:
  BRIM_COMPONENT(LanguageLabel)
  std::string textKor;
  std::string textEng;

  void OnEnable() override;

  // Adds a LanguageLabel to the text's object.
  static LanguageLabel& Attach(Text& text, std::string korean, std::string english);
  // The same with the texts "<key>Kor" and "<key>Eng" of a config ("Recommend.close").
  static LanguageLabel& Attach(Text& text, const Config& config, const std::string& key);
};

}  // namespace brim
