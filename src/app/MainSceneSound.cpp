// The sound manager and the sound on/off controls of the main scene.
#include "app/Scenes.h"

namespace brim {

void BuildSoundControls(MainSceneParts& /*parts*/) {}

}  // namespace brim
