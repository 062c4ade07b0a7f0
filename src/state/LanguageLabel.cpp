/*
 * Keeps both texts in the component and chooses between them on each enable, so a language change
 * while the label is shown appears only at the next enable.
 */
#include "state/LanguageLabel.h"

#include "platform/Object.h"
#include "platform/config/Config.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"

namespace brim {

void LanguageLabel::OnEnable() {
  // Without a DataManager the label falls back to English.
  const DataManager* data = DataManager::instance.Get();
  if (Text* text = object().GetComponent<Text>())
    text->SetText(data && data->IsKorean() ? textKor : textEng);
}

// Stores the texts only; OnEnable writes them to the widget.
LanguageLabel& LanguageLabel::Attach(Text& text, std::string korean, std::string english) {
  LanguageLabel& label = text.object().AddComponent<LanguageLabel>();
  label.textKor = std::move(korean);
  label.textEng = std::move(english);
  return label;
}

LanguageLabel& LanguageLabel::Attach(Text& text, const Config& config, const std::string& key) {
  return Attach(text, config.GetString(key + "Kor"), config.GetString(key + "Eng"));
}

}  // namespace brim
