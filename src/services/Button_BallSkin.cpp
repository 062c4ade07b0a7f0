#include "services/Button_BallSkin.h"

#include "platform/Log.h"
#include "platform/Object.h"
#include "state/DataManager.h"

namespace brim {

namespace {
void Show(const Ref<Object>& panel, bool shown) {
  if (!SetShown(panel, shown)) Log::Warning("Button_BallSkin has no skin panel to show or hide");
}
}  // namespace

void Button_BallSkin::Start() { Show(ballSkinUI, false); }

void Button_BallSkin::OnClicButtonBallSkin() {
  // The panel opens on the skin in use: its card is marked, and "Apply" before another
  // choice changes nothing (it never puts the plain skin back for free).
  if (DataManager* data = DataManager::instance.Get()) {
    data->selectedBallNum = data->myBallMat;
    data->selectedBallPrice = 0;
  }
  Show(ballSkinUI, true);
}

void Button_BallSkin::RemapReferences(const CloneMap& map) { ballSkinUI = map.Map(ballSkinUI); }

}  // namespace brim
