/*
 * Carries a screenshot through three stages: a sequence waits for the end of the frame, a capture
 * request delivers the pixels to a callback, and Share writes the file, refreshes the preview and
 * opens the sheet. The sheet receives a path and not the pixels, so the file has to be complete
 * before it opens. A stage that cannot go on logs the reason and ends the chain.
 */
#include "services/ShareButton.h"

#include <filesystem>
#include <memory>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/render/FrameCapture.h"
#include "platform/share/ShareSheet.h"
#include "platform/ui/Widgets.h"

namespace brim {

std::string ShareButton::StorePageAddress() const {
  return "https://" + storeHost + "/store/apps/details?id=" + packageId;
}

void ShareButton::ShareScreen() { StartSequence(WaitAndShare()); }

Sequence ShareButton::WaitAndShare() {
  co_await EndOfFrame{};
  ScreenCapture* capture = engine().services().capture;
  if (!capture) {
    Log::Info("share: this run draws no frame, so there is nothing to capture");
    co_return;
  }
  // The picture arrives after the frame is drawn; the button may be gone by then.
  const Ref<ShareButton> self(this);
  capture->RequestCapture([self](const RgbImage& image) {
    if (ShareButton* button = self.Get()) button->Share(image);
  });
}

void ShareButton::Share(const RgbImage& image) {
  Services& services = engine().services();
  if (image.empty()) {
    Log::Warning("share: the screen capture is empty; nothing shared");
    return;
  }
  if (services.cacheDir.empty()) {
    Log::Warning("share: no cache folder to write the picture to; nothing shared");
    return;
  }
  const std::string path = (std::filesystem::path(services.cacheDir) / kFileName).string();
  Log::Info(path);
  std::string why;
  // Sharing after a failed write would send an earlier share's picture.
  if (!WritePng(image, path, &why)) {
    Log::Warning("share: the picture could not be written (" + why + "); nothing shared");
    return;
  }
  if (RawImage* view = preview.Get()) {
    auto picture = std::make_shared<Picture>();
    picture->width = image.width;
    picture->height = image.height;
    // Every byte starts at 255, which makes the alpha opaque, so only the three colour bytes of
    // each pixel are copied below.
    picture->rgba.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4,
                         255);
    // Pixel i starts at i * 3 in the source and i * 4 in the target: pixel 2 copies bytes 6-8 to
    // 8-10. The second bound stops the copy at a source shorter than width times height, and the
    // remaining pixels stay white.
    for (size_t i = 0, n = picture->rgba.size() / 4; i < n && i * 3 + 2 < image.pixels.size(); ++i)
      for (size_t k = 0; k < 3; ++k) picture->rgba[i * 4 + k] = image.pixels[i * 3 + k];
    // Static, so all share buttons draw from one count and no two preview pictures made here carry
    // the same version.
    static uint64_t shares = 0;
    picture->version = ++shares;
    view->texture = std::move(picture);
  }
  // Checked after the preview is set, so the picture appears there even without a share sheet.
  if (!services.share) {
    Log::Warning("share: this device has no share sheet");
    return;
  }
  services.share->Show(
      {path, kSubject, StorePageAddress()}, [](ShareResult result, const std::string& target) {
        Log::Info(std::string("Share result: ") + ToString(result) + ", selected app: " + target);
      });
}

}  // namespace brim
