/*
 * Reduces the device language to one of three codes and hands it to DataManager, and separately
 * copies today's word from DataManager into a text widget every frame.
 */
#include "state/LocalizeManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/device/Device.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"

namespace brim {

// With no separator, find_first_of returns npos and substr keeps the whole string, so "en" gives
// "eng". Matching is case-sensitive: "KO" gives "common", as does an empty string.
std::string LocalizeManager::CodeFor(const std::string& deviceLanguage) {
  // The language is the part before a region, code set or modifier: "ko_KR.UTF-8" is
  // Korean, "kok_IN" (Konkani) is not.
  const std::string language = deviceLanguage.substr(0, deviceLanguage.find_first_of("_-.@"));
  if (language == "ko") return "kor";
  if (language == "en") return "eng";
  return "common";
}

void LocalizeManager::Awake() {
  const Device* device = engine().services().device;
  // Without a device the language is empty, so the code handed on is "common".
  language = device ? device->Language() : std::string();
  SaveLanguageCode();
}

void LocalizeManager::SaveLanguageCode() {
  DataManager* data = DataManager::instance.Get();
  if (!data) {
    Log::Warning("LocalizeManager found no DataManager to take the language code");
    return;
  }
  data->SetLanguageCode(CodeFor(language));
}

void todaysWordsGet::Start() { todaysWordsText = object().GetComponent<Text>(); }

void todaysWordsGet::Update() {
  Text* text = todaysWordsText.Get();
  DataManager* data = DataManager::instance.Get();
  // Skips the frame when either the widget or DataManager is absent.
  if (text && data) text->SetText(data->GetTodaysWords());
}

void todaysWordsGet::RemapReferences(const CloneMap& map) {
  todaysWordsText = map.Map(todaysWordsText);
}

}  // namespace brim
