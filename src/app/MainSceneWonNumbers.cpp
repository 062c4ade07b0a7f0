// The past winning draws (newest draw) panel of the main scene.
#include "app/Scenes.h"

namespace brim {

void BuildWonNumbersPanel(MainSceneParts& /*parts*/) {}

}  // namespace brim
