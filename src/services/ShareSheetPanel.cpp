#include "services/ShareSheetPanel.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/ui/Widgets.h"
#include "services/MobileAdsManager.h"
#include "state/DataManager.h"

namespace brim {

DesktopShareSheet* ShareSheetPanel::sheet() const {
  return dynamic_cast<DesktopShareSheet*>(engine().services().share);
}

void ShareSheetPanel::Update() {
  Object* p = panel.Get();
  if (!p) return;
  const DesktopShareSheet* s = sheet();
  const bool showing = s && s->pending();
  if (p->activeSelf() != showing) p->SetActive(showing);
  if (RawImage* view = preview.Get(); view && !showing) view->texture.reset();
}

void ShareSheetPanel::OnClickTarget(ShareTarget target) {
  DesktopShareSheet* s = sheet();
  if (!s || !s->pending()) return;
  const bool done = s->Choose(target);
  Update();
  const size_t i = static_cast<size_t>(target);
  if (!done || i >= doneKor.size()) return;
  const DataManager* data = DataManager::instance.Get();
  const std::string& text = data && data->langaugeCode == "kor" ? doneKor[i] : doneEng[i];
  if (MobileAdsManager* toast = MobileAdsManager::instance.Get(); toast && !text.empty())
    toast->ShowDebugMessage(text);
}

void ShareSheetPanel::OnClickClose() {
  if (DesktopShareSheet* s = sheet()) s->Dismiss();
  Update();
}

}  // namespace brim
