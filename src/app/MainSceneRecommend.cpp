// The recommendation report and shop panels of the main scene.
#include "app/Scenes.h"

namespace brim {

void BuildRecommendPanels(MainSceneParts& /*parts*/) {}

}  // namespace brim
