/*
 * Decodes one camera frame at a time, on a thread of its own or inside Submit when there is none.
 * Submit fills next_ and swaps it with work_, and pending_ marks work_ as the worker's until the
 * result is stored. The caller polls TakeResult for the outcome.
 */
#include "platform/qr/QrDecodeWorker.h"

#include <string>
#include <system_error>
#include <utility>

#include "platform/Log.h"

namespace brim {

QrDecodeWorker::QrDecodeWorker(bool threaded) : threaded_(threaded) {
  if (!threaded_) return;
  try {
    thread_ = std::thread(&QrDecodeWorker::Run, this);
  } catch (const std::system_error& e) {
    threaded_ = false;
    Log::Warning(std::string("QR decoder: no thread of its own (") + e.what() +
                 "); decoding inside the frame");
  }
}

QrDecodeWorker::~QrDecodeWorker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep.
    quit_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

// False means only that a decode is still running and the frame was dropped. A frame that is too
// small returns true, and its failure arrives through TakeResult.
bool QrDecodeWorker::Submit(const uint8_t* rgba, size_t rgbaBytes, int width, int height) {
  if (Busy()) return false;
  const bool filled = next_.Fill(rgba, rgbaBytes, width, height);
  if (!filled) {
    // Decoding an empty source fails with its reason, as any decoder failure does.
    std::lock_guard<std::mutex> lock(mutex_);
    result_ = QrDecodeResult{QrDecodeResult::Status::Failed, "",
                             "the camera frame holds fewer pixels than " + std::to_string(width) +
                                 " x " + std::to_string(height)};
    return true;
  }
  if (!threaded_) {
    result_ = decoder.Decode(next_);
    return true;
  }
  {
    std::lock_guard<std::mutex> lock(mutex_);
    std::swap(next_, work_);
    workDecoder_ = decoder;
    // An untaken result of an earlier frame must not pass for this one's.
    result_.reset();
    pending_ = true;
  }
  wake_.notify_one();
  return true;
}

bool QrDecodeWorker::Busy() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pending_;
}

std::optional<QrDecodeResult> QrDecodeWorker::TakeResult() {
  std::lock_guard<std::mutex> lock(mutex_);
  std::optional<QrDecodeResult> out = std::move(result_);
  // Moving from an optional leaves it engaged, so it is cleared to hand out each result once.
  result_.reset();
  return out;
}

void QrDecodeWorker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return quit_ || pending_; });
    if (quit_) return;
    const QrDecoder decoder = workDecoder_;
    lock.unlock();
    // work_ is the worker's alone while pending_ is set.
    QrDecodeResult r = decoder.Decode(work_);
    lock.lock();
    result_ = std::move(r);
    pending_ = false;
  }
}

}  // namespace brim
