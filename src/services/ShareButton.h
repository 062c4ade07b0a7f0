// ShareButton: the share button's handler. ShareScreen waits until the frame is fully
// drawn, captures the screen as 24-bit RGB at its size, writes it as PNG to "shared
// img.png" in the app's cache folder (each share overwrites it) and hands the file
// to the share sheet with the subject and the store-page link; the sheet's answer is
// logged. A run that draws no frame (headless) has nothing to capture: it logs so.
//
// Hooks: none; the share sequence (WaitAndShare) runs on the main thread.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

struct RgbImage;
class RawImage;

class ShareButton : public ComponentOf<ShareButton> {
 public:
  BRIM_COMPONENT(ShareButton)

  static constexpr const char* kFileName = "shared img.png";
  static constexpr const char* kSubject = "Brimvale";

  std::string storeHost = "apps.store.example";  // the app store's host (configuration)
  std::string packageId = "com.brimvale.lotto";  // the app's identifier in that store
  Ref<RawImage> preview;  // shows the shared picture on the sheet; may be unset

  void ShareScreen();
  // "https://HOST/store/apps/details?id=ID"
  std::string StorePageAddress() const;

 private:
  Sequence WaitAndShare();
  void Share(const RgbImage& image);
};

}  // namespace brim
