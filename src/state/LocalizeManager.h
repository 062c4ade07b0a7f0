// LocalizeManager: takes the device language when the main scene is created and hands
// the language code to DataManager. Runs its Awake right after DataManager registered
// (ExecutionOrder) and so before DataManager's start-up reads the code.
#pragma once

#include <string>

#include "platform/Component.h"

namespace brim {

// True for the language code of Korean players ("kor"); every other code shows English.
inline bool IsKorean(const std::string& langaugeCode) { return langaugeCode == "kor"; }

class LocalizeManager : public ComponentOf<LocalizeManager> {
 public:
  BRIM_COMPONENT(LocalizeManager)
  int ExecutionOrder() const override { return -90; }

  void Awake() override;
  void SaveLanguageCode();

  // "kor" for Korean, "eng" for English, "common" for any other language.
  static std::string CodeFor(const std::string& deviceLanguage);

 private:
  std::string language;
};

// todaysWordsGet: shows today's word in the text widget of its own object, refreshed
// every frame while active.
class todaysWordsGet : public ComponentOf<todaysWordsGet> {
 public:
  BRIM_COMPONENT(todaysWordsGet)
  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  Ref<class Text> todaysWordsText;
};

}  // namespace brim
