// Sharing in the browser. Where the browser can share files (the Web Share API with
// files: phones' browsers), the picture, the subject and the text go to the system's
// share sheet, and its answer comes back as Completed, Dismissed (the player closed it)
// or Failed. Elsewhere the game's own sheet is shown (DesktopShareSheet, drawn by the
// game): "Open the Picture" opens it in a new tab, "Copy the Store Link" uses the
// browser's clipboard and "Save to Pictures" downloads the picture under its dated name.
//
// The system sheet answers asynchronously; Poll, once a frame on the main thread,
// delivers its answer.
#pragma once

#include "platform/device/Programs.h"
#include "platform/share/DesktopShareSheet.h"

namespace brim {

// Starts the one "program" the game's own sheet uses in a page: xdg-open FILE opens the
// file from the page's file system in a new tab.
class BrowserPrograms : public ProgramRunner {
 public:
  std::string Find(const std::string& program) const override;
  int Run(const std::vector<std::string>& argv) override;
  bool Start(const std::vector<std::string>& argv) override;
};

class BrowserShareSheet : public DesktopShareSheet {
 public:
  BrowserShareSheet(const Device& device, Clipboard clipboard);

  void Show(const ShareRequest& request, ShareCompletion done) override;
  void Poll();

 private:
  BrowserPrograms programs_;
  ShareCompletion systemDone_;  // waiting for the system sheet's answer
};

}  // namespace brim
