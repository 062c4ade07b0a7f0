// The saved number sets panel of the main scene.
#include "app/Scenes.h"

namespace brim {

void BuildSavedSetsPanel(MainSceneParts& /*parts*/) {}

}  // namespace brim
