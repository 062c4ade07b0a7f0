// The QR decode worker in the browser: the browser's own BarcodeDetector (QR format)
// where it has one (phones' Chrome, Safari), elsewhere (desktop Linux and Windows
// Chromium, Firefox) zxing-cpp built for WebAssembly (the zxing-wasm package), loaded
// only when the scanner first decodes so the game's first load stays small. Both answer
// with a promise, so a result is taken in a later frame as in the desktop window. A
// decoder that cannot be loaded fails the frame with that reason, and the scanner stops
// with it in the log.
#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "platform/qr/QrDecodeWorker.h"

namespace brim {

namespace {

// Module.brimQr: the decoder, whether a decode runs, and the answer of the last one:
// "" none yet, 'F' + text found, 'N' nothing found, 'E' + reason failed. The browser's
// BarcodeDetector where it has one; elsewhere zxing-cpp built for WebAssembly
// (zxing/zxing-reader.js and its .wasm beside the page), loaded at the first frame.
// clang-format off
EM_JS(int, BrowserQrSubmit, (const uint8_t* rgba, int width, int height), {
  const q = Module.brimQr || (Module.brimQr = {busy: false, answer: "", detector: null, zxing: null});
  if (q.busy) return 0;
  let decode;
  try {
    const image = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)), width, height);
    if (typeof BarcodeDetector !== "undefined") {
      if (!q.detector) q.detector = new BarcodeDetector({formats: ["qr_code"]});
      decode = q.detector.detect(image).then((codes) => codes.length ? "F" + codes[0].rawValue : "N");
    } else {
      if (!q.zxing) {
        q.zxing = new Promise((resolve, reject) => {
          const script = document.createElement("script");
          script.src = "zxing/zxing-reader.js";
          script.onload = () => {
            ZXingWASM.prepareZXingModule({
              overrides: {locateFile: (path, prefix) => path.endsWith(".wasm") ? "zxing/" + path : prefix + path},
            });
            resolve(ZXingWASM);
          };
          script.onerror = () => reject(new Error("the QR decoder (zxing/zxing-reader.js) could not be loaded"));
          document.head.appendChild(script);
        });
      }
      decode = q.zxing
          .then((z) => z.readBarcodes(image, {formats: ["QRCode"], tryHarder: true, tryRotate: true, maxNumberOfSymbols: 1}))
          .then((found) => {
            const valid = found.filter((r) => r.isValid);
            return valid.length ? "F" + valid[0].text : "N";
          });
    }
  } catch (e) {
    q.answer = "E" + e;
    return 1;
  }
  q.busy = true;
  q.answer = "";
  decode.then((answer) => {
    q.busy = false;
    q.answer = answer;
  }, (e) => {
    q.busy = false;
    q.answer = "E" + e;
  });
  return 1;
});
// clang-format on

// clang-format off
EM_JS(int, BrowserQrBusy, (), { return Module.brimQr && Module.brimQr.busy ? 1 : 0; });
// clang-format on

// clang-format off
EM_JS(char*, BrowserQrTake, (), {
  const q = Module.brimQr;
  const text = q && !q.busy ? q.answer : "";
  if (q && !q.busy) q.answer = "";
  const n = lengthBytesUTF8(text) + 1;
  const p = _malloc(n);
  stringToUTF8(text, p, n);
  return p;
});
// clang-format on

}  // namespace

// Whatever the caller asks, results come in a later frame, as from a threaded worker.
QrDecodeWorker::QrDecodeWorker(bool) : threaded_(true) {}

QrDecodeWorker::~QrDecodeWorker() { quit_ = true; }

bool QrDecodeWorker::Submit(const uint8_t* rgba, size_t rgbaBytes, int width, int height) {
  if (Busy()) return false;
  if (!rgba || width <= 0 || height <= 0 ||
      rgbaBytes / 4 < static_cast<size_t>(width) * static_cast<size_t>(height)) {
    result_ = QrDecodeResult{QrDecodeResult::Status::Failed, "",
                             "the camera frame holds fewer pixels than " + std::to_string(width) +
                                 " x " + std::to_string(height)};
    return true;
  }
  result_.reset();
  pending_ = BrowserQrSubmit(rgba, width, height) != 0;
  return pending_;
}

bool QrDecodeWorker::Busy() const { return threaded_ && !quit_ && BrowserQrBusy() != 0; }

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
