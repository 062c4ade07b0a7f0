// What the main scene does for a player who leaves or shares: the notification
// manager, the menu's share button ("CommonButton8") and the game's own share sheet,
// a modal panel (a dimmed full-screen root with a box at the bottom; hidden until the
// sheet has a request) with its targets and a close button.
#include <string>

#include "platform/Log.h"
#include "platform/config/Config.h"
#include "scenes/SceneKit.h"
#include "scenes/Scenes.h"
#include "services/NotifyManager.h"
#include "services/ShareButton.h"
#include "services/ShareSheetPanel.h"
#include "state/LanguageLabel.h"

namespace brim {

namespace {

void Localize(Text& text, const Config& cfg, const std::string& key) {
  LanguageLabel::Attach(text, cfg, "Share." + key);
}

void BuildShareSheet(MainSceneParts& parts, ShareButton& share) {
  Scene& scene = parts.scene;
  const Config& cfg = parts.config;

  Object& root = kit::Modal(scene, "ShareSheetUI", &parts.canvas);
  // A sheet up from the foot of the screen (the banner's strip stays below it).
  Object& box = kit::Anchored(
      kit::Panel(scene, "ShareSheetBox", &root, {0, kScreenBottom - 580, kCanvasWidth, 580}, kBox),
      Anchor::Bottom);
  Localize(kit::Label(scene, "ShareSheetTitle", &box, {40, 634, 640, 60}, "", 38, kPrimary), cfg,
           "title");
  Localize(kit::Label(scene, "ShareSheetHint", &box, {40, 694, 640, 44}, "", 26, kInk), cfg,
           "hint");

  // The picture above the box, in the screen's proportions.
  Object& previewObject = kit::Node(scene, "SharePreview", &root, {210, 60, 300, 533});
  RawImage& preview = previewObject.AddComponent<RawImage>();
  preview.color = kBox;
  share.preview = Ref<RawImage>(&preview);

  ShareSheetPanel& control =
      scene.CreateObject("ShareSheetControl").AddComponent<ShareSheetPanel>();
  control.panel = Ref<Object>(&root);
  control.preview = Ref<RawImage>(&preview);
  const char* const done[] = {"opened", "copied", "saved"};
  for (size_t i = 0; i < control.doneKor.size(); ++i) {
    control.doneKor[i] = cfg.GetString(std::string("Share.") + done[i] + "Kor");
    control.doneEng[i] = cfg.GetString(std::string("Share.") + done[i] + "Eng");
  }

  struct Target {
    const char* name;
    const char* key;
    ShareTarget target;
  };
  const Target targets[] = {{"ShareOpenButton", "open", ShareTarget::OpenPicture},
                            {"ShareCopyButton", "copy", ShareTarget::CopyLink},
                            {"ShareSaveButton", "save", ShareTarget::SaveToPictures}};
  float y = 760;
  const Ref<ShareSheetPanel> panel(&control);
  for (const Target& t : targets) {
    Text* label = nullptr;
    Button& b =
        kit::ButtonNode(scene, t.name, &box, {110, y, 500, kTouch}, kPrimary, "", 32, &label);
    Localize(*label, cfg, t.key);
    const ShareTarget target = t.target;
    b.AddListener([panel, target] {
      if (ShareSheetPanel* p = panel.Get()) p->OnClickTarget(target);
    });
    y += 96;
  }
  Text* closeLabel = nullptr;
  Button& close = kit::ButtonNode(scene, "ShareCloseButton", &box, {210, y + 4, 300, kTouch}, kInk,
                                  "", 30, &closeLabel);
  Localize(*closeLabel, cfg, "close");
  kit::Bind(close, control, &ShareSheetPanel::OnClickClose);
  root.SetActive(false);
}

}  // namespace

void BuildShareAndNotifications(MainSceneParts& parts) {
  Scene& scene = parts.scene;
  scene.CreateObject("NotifyManager").AddComponent<NotifyManager>();

  ShareButton& share = scene.CreateObject("ShareButton").AddComponent<ShareButton>();
  share.storeHost = parts.config.GetString("Share.storeHost", share.storeHost);
  share.packageId = parts.config.GetString("Share.packageId", share.packageId);
  Object* menuObject = parts.sheet.FindChild("CommonButton8");
  Button* menuButton = menuObject ? menuObject->GetComponent<Button>() : nullptr;
  if (!menuButton) {
    Log::Error("main menu has no button CommonButton8; the share button does nothing");
  } else {
    kit::Bind(*menuButton, share, &ShareButton::ShareScreen);
  }
  BuildShareSheet(parts, share);
}

}  // namespace brim
