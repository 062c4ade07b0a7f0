/*
 * Runs coroutines as sequences tied to an owning component. Awaiting a wait object records in the
 * promise what the sequence waits for; ResumeTimed and ResumeEndOfFrame later compare that with
 * the clock or the phase and continue it through Resume. Finished or stopped entries keep their
 * place with a null handle until Sweep removes them at the end of a phase.
 */
#include "platform/Sequence.h"

#include <string>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace brim {

namespace {
// Absorbs rounding in the clock: a wait until 1.5 is due at 1.4999995, but not at 1.4999.
constexpr double kWaitSlackSeconds = 1e-6;
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = WaitKind::Seconds;
  p.until = p.scheduler->time().time + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Sequence::Handle h) const noexcept {
  auto& p = h.promise();
  p.wait = WaitKind::NextFrame;
  // ResumeTimed asks for a greater frame number, so a wait begun in frame 7 ends in frame 8 at the
  // earliest, even if ResumeTimed runs later in frame 7.
  p.frame = p.scheduler->time().frameCount;
}

void EndOfFrame::await_suspend(Sequence::Handle h) const noexcept {
  h.promise().wait = WaitKind::EndOfFrame;
}

SequenceScheduler::~SequenceScheduler() {
  for (auto& e : entries_)
    if (e->handle) e->handle.destroy();
}

SequenceHandle SequenceScheduler::Start(Component& owner, Sequence sequence) {
  Sequence::Handle h = sequence.Release();
  if (!h) return {};
  // Must be set before the first Resume, because the timed waits read the clock through it.
  h.promise().scheduler = this;
  auto entry = std::make_unique<Entry>(Entry{nextId_++, h, &owner, owner.LifeToken()});
  Entry& e = *entry;
  entries_.push_back(std::move(entry));
  const SequenceHandle handle{e.id};
  // Runs at once up to its first wait. The entry stays where it is: entries_ holds
  // pointers, so a sequence started from inside this one cannot move it.
  Resume(e);
  return handle;
}

// Returns true once the sequence is over and its handle destroyed. A stopped sequence, or one
// whose owner is gone, is destroyed without running any further.
bool SequenceScheduler::Resume(Entry& e) {
  if (!e.handle || e.stopRequested || e.ownerLife.expired()) {
    if (e.handle) e.handle.destroy();
    e.handle = {};
    return true;
  }
  // Resumes can nest: when sequence 3 starts sequence 5, running_ goes 3, 5 and back to 3, so Stop
  // still recognises 3 as running.
  const uint64_t outer = running_;
  running_ = e.id;
  e.handle.promise().wait = WaitKind::None;
  e.handle.resume();
  running_ = outer;
  auto& p = e.handle.promise();
  if (p.error) {
    // Rethrown only to get at the message; the exception goes no further than the log, so the
    // other sequences carry on.
    try {
      std::rethrow_exception(p.error);
    } catch (const std::exception& ex) {
      Log::Error(std::string("sequence ended by an exception: ") + ex.what());
    } catch (...) {
      Log::Error("sequence ended by an unknown exception");
    }
  }
  if (e.handle.done() || e.stopRequested) {
    e.handle.destroy();
    e.handle = {};
    return true;
  }
  return false;
}

void SequenceScheduler::Stop(SequenceHandle handle) {
  if (!handle) return;
  for (auto& e : entries_) {
    if (e->id != handle.id) continue;
    e->stopRequested = true;
    // A running sequence (one that stops itself) is destroyed once it suspends.
    if (e->id != running_ && e->handle) {
      // The entry itself stays, since erasing it would shift the indices a resume phase may be
      // looping over.
      e->handle.destroy();
      e->handle = {};
    }
    return;
  }
}

void SequenceScheduler::StopAll(const Component* owner) {
  for (auto& e : entries_)
    if (e->owner == owner) Stop(SequenceHandle{e->id});
}

bool SequenceScheduler::IsRunning(SequenceHandle handle) const {
  for (const auto& e : entries_)
    if (e->id == handle.id) return e->handle && !e->stopRequested && !e->ownerLife.expired();
  return false;
}

int SequenceScheduler::RunningCount() const {
  int n = 0;
  for (const auto& e : entries_)
    if (e->handle && !e->stopRequested && !e->ownerLife.expired()) ++n;
  return n;
}

void SequenceScheduler::ResumeTimed() {
  // Only the entries that existed when the phase began; ones started now wait their turn.
  const size_t count = entries_.size();
  // Indexed on purpose: a resumed sequence may start another and make entries_ reallocate, which
  // would invalidate iterators. The reference e survives, as the Entry is held by pointer.
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    if (!e.handle) continue;
    const auto& p = e.handle.promise();
    const bool due = (p.wait == WaitKind::Seconds && time_.time + kWaitSlackSeconds >= p.until) ||
                     (p.wait == WaitKind::NextFrame && time_.frameCount > p.frame);
    // Stopped and ownerless entries go to Resume before they are due, so that it destroys them.
    if (due || e.stopRequested || e.ownerLife.expired()) Resume(e);
  }
  Sweep();
}

void SequenceScheduler::ResumeEndOfFrame() {
  const size_t count = entries_.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = *entries_[i];
    // Each entry is visited once, so a sequence that awaits EndOfFrame again here continues in the
    // next call.
    if (e.handle && e.handle.promise().wait == WaitKind::EndOfFrame) Resume(e);
  }
  Sweep();
}

// Closes the gaps in order, so sequences keep resuming in the order they were started: live,
// finished, live becomes two entries. It must not run inside a resume loop, whose indices it would
// shift.
void SequenceScheduler::Sweep() {
  size_t out = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i]->handle) entries_[out++] = std::move(entries_[i]);
  }
  entries_.resize(out);
}

}  // namespace brim
