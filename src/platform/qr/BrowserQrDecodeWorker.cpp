// The QR decode worker in the browser: the browser's own BarcodeDetector (QR format),
// which decodes off the page's main thread and answers with a promise, so a result is
// taken in a later frame as in the desktop window. Where the browser has no
// BarcodeDetector (desktop Linux and Windows Chromium, Firefox) the first frame handed
// in fails with that reason, and the scanner stops with it in the log.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/qr/QrDecodeWorker.h"

namespace brim {

namespace {

// Module.brimQr: the detector, whether a decode runs, and the answer of the last one:
// '' none yet, 'F' + text found, 'N' nothing found, 'E' + reason failed.
EM_JS(int, BrowserQrSubmit, (const uint8_t* rgba, int width, int height), {
  const q = Module.brimQr || (Module.brimQr = {busy: false, answer: '', detector: null});
  if (q.busy) return 0;
  if (typeof BarcodeDetector === 'undefined') {
    q.answer = 'Ethis browser has no QR decoder (BarcodeDetector)';
    return 1;
  }
  try {
    if (!q.detector) q.detector = new BarcodeDetector({formats: ['qr_code']});
    const pixels = new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4));
    const image = new ImageData(pixels, width, height);
    q.busy = true;
    q.answer = '';
    q.detector.detect(image).then((codes) => {
      q.busy = false;
      q.answer = codes.length ? 'F' + codes[0].rawValue : 'N';
    }, (e) => {
      q.busy = false;
      q.answer = 'E' + e;
    });
  } catch (e) {
    q.busy = false;
    q.answer = 'E' + e;
  }
  return 1;
});

EM_JS(int, BrowserQrBusy, (), { return Module.brimQr && Module.brimQr.busy ? 1 : 0; });

EM_JS(char*, BrowserQrTake, (), {
  const q = Module.brimQr;
  const text = q && !q.busy ? q.answer : '';
  if (q && !q.busy) q.answer = '';
  const n = lengthBytesUTF8(text) + 1;
  const p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});

}  // namespace

QrDecodeWorker::QrDecodeWorker(bool) : threaded_(false) {}

QrDecodeWorker::~QrDecodeWorker() = default;

bool QrDecodeWorker::Submit(const uint8_t* rgba, size_t rgbaBytes, int width, int height) {
  if (Busy()) return false;
  if (!rgba || width <= 0 || height <= 0 || rgbaBytes / 4 < static_cast<size_t>(width) * static_cast<size_t>(height)) {
    result_ = QrDecodeResult{QrDecodeResult::Status::Failed, "",
                             "the camera frame holds fewer pixels than " + std::to_string(width) + " x " +
                                 std::to_string(height)};
    return true;
  }
  result_.reset();
  pending_ = BrowserQrSubmit(rgba, width, height) != 0;
  return pending_;
}

bool QrDecodeWorker::Busy() const { return BrowserQrBusy() != 0; }

std::optional<QrDecodeResult> QrDecodeWorker::TakeResult() {
  if (result_) {
    std::optional<QrDecodeResult> r = std::move(result_);
    result_.reset();
    return r;
  }
  if (!pending_ || Busy()) return std::nullopt;
  char* raw = BrowserQrTake();
  const std::string answer = raw;
  std::free(raw);
  if (answer.empty()) return std::nullopt;
  pending_ = false;
  QrDecodeResult r;
  if (answer[0] == 'F') {
    r.status = QrDecodeResult::Status::Found;
    r.text = answer.substr(1);
  } else if (answer[0] == 'E') {
    r.status = QrDecodeResult::Status::Failed;
    r.error = answer.substr(1);
  }
  return r;
}

void QrDecodeWorker::Run() {}

}  // namespace brim
