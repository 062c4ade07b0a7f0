// ShareSheetPanel: the face of the desktop's share sheet. Shows its panel while the
// sheet has a request pending and hides it once the player has chosen a target or
// closed it; its buttons choose a target or close the sheet, and a done target says so
// in a toast.
//
// Hooks: Update (every frame) matches the panel to the sheet.
#pragma once

#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/share/DesktopShareSheet.h"

namespace brim {

class Object;
class RawImage;

class ShareSheetPanel : public ComponentOf<ShareSheetPanel> {
 public:
  BRIM_COMPONENT(ShareSheetPanel)

  Ref<Object> panel;      // the modal panel with the targets
  Ref<RawImage> preview;  // the shared picture on the panel, let go when the panel hides
  // The toast after a target was done, by ShareTarget, in Korean and in English; a
  // target that failed says nothing (the log has it).
  std::array<std::string, 3> doneKor;
  std::array<std::string, 3> doneEng;

  void Update() override;
  // The panel's buttons: a target, and closing without sharing.
  void OnClickTarget(ShareTarget target);
  void OnClickClose();
  // The run's share sheet when it is the desktop's own; null otherwise.
  DesktopShareSheet* sheet() const;
};

}  // namespace brim
