/*
 * Copies the share sheet's pending state onto a panel every frame and passes button clicks back to
 * the sheet. The click handlers call Update themselves, so the panel follows at once and not a
 * frame later.
 */
#include "services/ShareSheetPanel.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/ui/Widgets.h"
#include "state/DataManager.h"
#include "state/Overlay.h"

namespace brim {

DesktopShareSheet* ShareSheetPanel::sheet() const {
  // The cast gives null both for no sheet and for one of another type; callers treat either as
  // nothing pending.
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
  Toast(doneKor[i], doneEng[i]);
}

void ShareSheetPanel::OnClickClose() {
  if (DesktopShareSheet* s = sheet()) s->Dismiss();
  Update();
}

}  // namespace brim
