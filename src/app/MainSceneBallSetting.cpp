// The ball selection panel of the main scene.
#include "app/Scenes.h"

namespace brim {

void BuildBallSettingPanel(MainSceneParts& /*parts*/) {}

}  // namespace brim
