#include "platform/browser/BrowserShareSheet.h"

#include <emscripten.h>

#include <cstdlib>

#include "platform/Log.h"

namespace brim {

namespace {

constexpr const char* kPicturesDir = "/pictures";

// 1 when the system sheet was opened with the picture; 0 when the browser cannot share
// files (the game's own sheet is shown instead).
// clang-format off
EM_JS(int, BrowserShareStart, (const char* path, const char* subject, const char* text), {
  if (!navigator.share || !navigator.canShare || typeof File === 'undefined') return 0;
  let file;
  try {
    const p = UTF8ToString(path);
    const bytes = FS.readFile(p);
    file = new File([bytes], p.substring(p.lastIndexOf('/') + 1), {type: 'image/png'});
  } catch (e) {
    return 0;
  }
  const data = {files: [file], title: UTF8ToString(subject), text: UTF8ToString(text)};
  if (!navigator.canShare(data)) return 0;
  const s = Module.brimShare = {answer: ""};
  navigator.share(data).then(() => { s.answer = 'Completed'; }, (e) => {
    s.answer = e && e.name === 'AbortError' ? 'Dismissed' : 'Failed:' + e;
  });
  return 1;
});
// clang-format on

// clang-format off
EM_JS(char*, BrowserShareAnswer, (), {
  const s = Module.brimShare;
  const text = s ? s.answer : "";
  if (s && text) s.answer = "";
  const n = lengthBytesUTF8(text) + 1;
  const p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});
// clang-format on

// Offers a file of the page's file system to the player: a new tab, or a download
// with `downloadName` when one is given.
// clang-format off
EM_JS(int, BrowserOfferFile, (const char* path, const char* downloadName), {
  try {
    const bytes = FS.readFile(UTF8ToString(path));
    const url = URL.createObjectURL(new Blob([bytes], {type: 'image/png'}));
    const name = UTF8ToString(downloadName);
    if (name) {
      const a = document.createElement('a');
      a.href = url;
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
    } else if (!window.open(url, '_blank')) {
      return 0;
    }
    setTimeout(() => URL.revokeObjectURL(url), 60000);
    return 1;
  } catch (e) {
    return 0;
  }
});
// clang-format on

}  // namespace

std::string BrowserPrograms::Find(const std::string& program) const {
  return program == "xdg-open" ? program : std::string();
}

int BrowserPrograms::Run(const std::vector<std::string>&) { return -1; }

bool BrowserPrograms::Start(const std::vector<std::string>& argv) {
  if (argv.size() != 2 || argv[0] != "xdg-open") return false;
  return BrowserOfferFile(argv[1].c_str(), "") != 0;
}

BrowserShareSheet::BrowserShareSheet(const Device& device, Clipboard clipboard)
    : DesktopShareSheet(programs_, device, std::move(clipboard), kPicturesDir) {}

void BrowserShareSheet::Show(const ShareRequest& request, ShareCompletion done) {
  if (systemDone_) {  // a new request replaces the one still open
    ShareCompletion old = std::move(systemDone_);
    systemDone_ = nullptr;
    old(ShareResult::Dismissed, "");
  }
  if (BrowserShareStart(request.filePath.c_str(), request.subject.c_str(), request.text.c_str())) {
    systemDone_ = std::move(done);
    return;
  }
  // The game's own sheet; a picture saved there goes to the player as a download.
  DesktopShareSheet::Show(
      request, [this, done = std::move(done)](ShareResult result, const std::string& target) {
        if (result == ShareResult::Completed && target == ToString(ShareTarget::SaveToPictures)) {
          const std::string& saved = lastSaved();
          const std::string name = saved.substr(saved.find_last_of('/') + 1);
          if (!BrowserOfferFile(saved.c_str(), name.c_str())) {
            Log::Warning("could not offer " + name + " as a download");
            if (done) done(ShareResult::Failed, target);
            return;
          }
        }
        if (done) done(result, target);
      });
}

void BrowserShareSheet::Poll() {
  if (!systemDone_) return;
  char* raw = BrowserShareAnswer();
  const std::string answer = raw;
  std::free(raw);
  if (answer.empty()) return;
  ShareCompletion done = std::move(systemDone_);
  systemDone_ = nullptr;
  if (answer == "Completed") {
    done(ShareResult::Completed, "System share sheet");
  } else if (answer == "Dismissed") {
    done(ShareResult::Dismissed, "");
  } else {
    Log::Warning("share: " + answer.substr(answer.find(':') + 1));
    done(ShareResult::Failed, "System share sheet");
  }
}

}  // namespace brim
