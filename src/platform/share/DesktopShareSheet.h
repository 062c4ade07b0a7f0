// The game's own share sheet for the desktop. Show keeps the request pending; the
// panel drawn over the game (ShareSheetPanel) offers the targets and calls Choose or
// Dismiss. The targets: open the picture in the default image viewer (xdg-open, the
// path as one argument), copy the text (the store-page link) to the clipboard, and save
// the picture into the user's Pictures folder under a dated name.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/share/ShareSheet.h"

namespace brim {

class Device;
class ProgramRunner;

enum class ShareTarget { OpenPicture, CopyLink, SaveToPictures };
// The target's name as the completion reports it: "Image viewer", "Clipboard", "Pictures".
const char* ToString(ShareTarget target);

class DesktopShareSheet : public ShareSheet {
 public:
  // Puts text on the clipboard; false when there is none.
  using Clipboard = std::function<bool(const std::string& text)>;

  // `programs` and `device` (the clock and zone of the dated name) outlive this object.
  DesktopShareSheet(ProgramRunner& programs, const Device& device, Clipboard clipboard,
                    std::string picturesDir);

  void Show(const ShareRequest& request, ShareCompletion done) override;

  // The request being shown, if any.
  const ShareRequest* pending() const { return pending_ ? &*pending_ : nullptr; }
  // Does what the target says for the pending request and reports Completed or Failed;
  // true when it was done.
  bool Choose(ShareTarget target);
  // Closes the sheet without sharing: Dismissed.
  void Dismiss();

  // Where the last SaveToPictures wrote (empty before).
  const std::string& lastSaved() const { return lastSaved_; }

 private:
  bool Perform(ShareTarget target);
  void Complete(ShareResult result, const std::string& target);

  ProgramRunner& programs_;
  const Device& device_;
  Clipboard clipboard_;
  std::string picturesDir_;
  std::optional<ShareRequest> pending_;
  ShareCompletion done_;
  std::string lastSaved_;
};

// The user's Pictures folder: XDG_PICTURES_DIR from user-dirs.dirs in
// $XDG_CONFIG_HOME (default ~/.config), else ~/Pictures.
std::string XdgPicturesDir();

// "Brimvale YYYY-MM-DD HH-MM-SS.png" for a local time in microseconds since 1970-01-01.
std::string DatedPictureName(int64_t localMicros);

}  // namespace brim
