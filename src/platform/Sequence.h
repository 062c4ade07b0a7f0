// Timed sequences: C++20 coroutines owned by a component and resumed by the engine.
//
//   Sequence Foo::WaitAndHide(float seconds) {
//     co_await WaitSeconds{seconds};   // game seconds, follows the time scale
//     box->SetActive(false);
//   }
//   StartSequence(WaitAndHide(1.0f));
//
// A sequence runs synchronously from StartSequence to its first co_await. Waits:
//  - WaitSeconds{s}: resumed in the sequence phase of the first frame whose game time
//    is at least (game time when it began waiting) + s, with 1 µs of slack so that a
//    sum of 1/60 steps that lands just under the end still counts as reached;
//  - NextFrame{}: resumed in the sequence phase of the next frame;
//  - EndOfFrame{}: resumed at the end of the current frame (before deferred destruction).
// A sequence ends when its body returns, when it is stopped by handle, when its
// component is destroyed or when its object becomes inactive. Pass values as
// parameters: a capturing lambda used as a coroutine dangles.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "platform/Coro.h"
#include "platform/Ref.h"

namespace brim {

class Component;
class SequenceScheduler;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame };

class Sequence {
 public:
  struct promise_type {
    WaitKind wait = WaitKind::None;
    double until = 0.0;  // game time a Seconds wait ends
    int64_t frame = 0;   // frame a NextFrame wait was made in
    SequenceScheduler* scheduler = nullptr;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : h_(h) {}
  Sequence(Sequence&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = o.h_;
      o.h_ = {};
    }
    return *this;
  }
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence() {
    if (h_) h_.destroy();
  }

  Handle Release() {
    Handle h = h_;
    h_ = {};
    return h;
  }

 private:
  Handle h_;
};

// Identifies a started sequence; 0 is "none". Stopping an ended sequence does nothing.
struct SequenceHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const SequenceHandle&) const = default;
};

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle h) const noexcept;
  void await_resume() const noexcept {}
};

struct Time;

class SequenceScheduler {
 public:
  explicit SequenceScheduler(const Time& time) : time_(time) {}
  ~SequenceScheduler();
  SequenceScheduler(const SequenceScheduler&) = delete;
  SequenceScheduler& operator=(const SequenceScheduler&) = delete;

  SequenceHandle Start(Component& owner, Sequence sequence);
  void Stop(SequenceHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(SequenceHandle handle) const;
  int RunningCount() const;

  // Resumes every sequence whose time or next-frame wait has ended.
  void ResumeTimed();
  // Resumes every sequence waiting for the end of the frame.
  void ResumeEndOfFrame();

  const Time& time() const { return time_; }

 private:
  struct Entry {
    uint64_t id;
    Sequence::Handle handle;
    const Component* owner;
    std::weak_ptr<char> ownerLife;
    bool stopRequested = false;
  };
  // Resumes one entry; gives true when it ended and should be removed.
  bool Resume(Entry& e);
  void Sweep();

  const Time& time_;
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  uint64_t running_ = 0;
};

}  // namespace brim
