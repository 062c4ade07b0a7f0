// Decodes camera frames beside the frame loop, so a decode that takes longer than a
// frame does not hold the window up. The frame's luminance is built on the calling
// thread when it is handed in (the camera's pixels change with its next frame); the
// decode then runs on the worker's own thread and its result is taken in a later frame.
// A worker made with threaded = false decodes at once, inside Submit (headless runs and
// tests, where the result must come in the same frame every time).
#pragma once

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "platform/qr/QrDecoder.h"

namespace brim {

class QrDecodeWorker {
 public:
  explicit QrDecodeWorker(bool threaded);
  QrDecodeWorker(const QrDecodeWorker&) = delete;
  QrDecodeWorker& operator=(const QrDecodeWorker&) = delete;
  // Waits for a decode that is running (at most one).
  ~QrDecodeWorker();

  QrDecoder decoder;  // its settings apply from the next Submit

  // Hands in a frame of width x height RGBA pixels. False when the worker is still
  // decoding an earlier frame (this one is left out).
  bool Submit(const uint8_t* rgba, size_t rgbaBytes, int width, int height);
  bool Busy() const;
  // The result of the frame handed in last, once it is done; then nothing until the
  // next Submit.
  std::optional<QrDecodeResult> TakeResult();

 private:
  void Run();

  bool threaded_;
  LuminanceSource next_;  // built by Submit, then swapped to the worker
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  LuminanceSource work_;  // the frame being decoded
  QrDecoder workDecoder_;
  bool pending_ = false;  // a frame waits for or is in decoding
  bool quit_ = false;
  std::optional<QrDecodeResult> result_;
  std::thread thread_;
};

}  // namespace brim
