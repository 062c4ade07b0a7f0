/*
 * Runs an Animator's timeline: Play selects a state and rewinds it, and Update advances the clock,
 * fires the events that are due, then loops or stops.
 */
#include "platform/render/RenderComponents.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"

namespace brim {

void Animator::Play(const std::string& state) {
  if (!states.count(state)) {
    Log::Warning("animator on \"" + object().name + "\" has no state \"" + state + "\"");
    return;
  }
  current_ = state;
  time_ = 0.0f;
  nextEvent_ = 0;
}

void Animator::OnEnable() {
  if (!defaultState.empty()) Play(defaultState);
}

void Animator::Update() {
  auto it = states.find(current_);
  if (it == states.end()) return;
  // Copied: an event may play another state or change the states.
  const State state = it->second;
  const std::string playing = current_;
  time_ += engine().time().deltaTime;
  // Stops at the first event not yet due, so events must be listed in ascending time.
  while (nextEvent_ < state.events.size() && state.events[nextEvent_].seconds <= time_) {
    const auto action = state.events[nextEvent_++].action;
    if (action) action();
    // Replaying the same state leaves current_ equal, which is why a zeroed clock is tested as
    // well.
    if (current_ != playing || time_ == 0.0f) return;  // an event restarted the animator
  }
  if (time_ >= state.length) {
    if (state.loop) {
      // The overshoot carries over: length 1.0 reached at 1.25 goes on from 0.25.
      time_ -= state.length;
      nextEvent_ = 0;
    } else {
      current_.clear();
    }
  }
}

}  // namespace brim
