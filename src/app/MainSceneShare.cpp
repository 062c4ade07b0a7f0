// What the main scene does for a player who leaves or shares: the notification
// manager, the menu's share button ("CommonButton8") and the game's own share sheet.
#include "app/Scenes.h"
#include "platform/Scene.h"
#include "services/NotifyManager.h"

namespace brim {

void BuildShareAndNotifications(MainSceneParts& parts) {
  parts.scene.CreateObject("NotifyManager").AddComponent<NotifyManager>();
}

}  // namespace brim
