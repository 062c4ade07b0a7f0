#include "services/Button_BallSkin.h"

#include "platform/Log.h"
#include "platform/Object.h"

namespace brim {

namespace {
void Show(const Ref<Object>& panel, bool shown) {
  if (!SetShown(panel, shown)) Log::Warning("Button_BallSkin has no skin panel to show or hide");
}
}  // namespace

void Button_BallSkin::Start() { Show(ballSkinUI, false); }

void Button_BallSkin::OnClicButtonBallSkin() { Show(ballSkinUI, true); }

void Button_BallSkin::RemapReferences(const CloneMap& map) { ballSkinUI = map.Map(ballSkinUI); }

}  // namespace brim
