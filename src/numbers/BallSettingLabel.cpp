/*
 * Chooses between two texts by DataManager's language code and writes the choice to the object's
 * own text widget; without a DataManager the English text is used.
 */
#include "numbers/BallSettingLabel.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"

namespace brim {

void BallSettingLabel::Start() {
  Text* text = object().GetComponent<Text>();
  if (!text) {
    Log::Warning("BallSettingLabel on \"" + object().name + "\" has no text widget");
    return;
  }
  const DataManager* data = DataManager::instance.Get();
  text->SetText(data && data->langaugeCode == "kor" ? textKor : textEng);
}

}  // namespace brim
