// Setting<T>: a public field of a physics component (a rigidbody's mass, a collider's
// size). It reads as a T; every assignment also moves one clock shared by all settings,
// so the physics world reads its components' fields again only after some setting was
// assigned, instead of comparing every field of every component at every step.
// Members of a struct setting are read through ->; a change assigns the whole value.
#pragma once

#include <cstdint>
#include <utility>

namespace brim {

class SettingsClock {
 public:
  // Grows with every assignment to any Setting.
  static uint64_t now() { return ticks_; }
  static void Tick() { ++ticks_; }

 private:
  static inline uint64_t ticks_ = 1;
};

template <class T>
class Setting {
 public:
  Setting() = default;
  Setting(const T& value) : value_(value) {}  // NOLINT: reads and initialises as a T
  Setting(const Setting&) = default;          // a copied component registers afresh
  Setting& operator=(const Setting& other) { return *this = other.value_; }
  Setting& operator=(const T& value) {
    value_ = value;
    SettingsClock::Tick();
    return *this;
  }
  // Empties an optional setting.
  void reset() {
    value_.reset();
    SettingsClock::Tick();
  }

  operator const T&() const { return value_; }  // NOLINT: reads as a T
  const T& get() const { return value_; }
  // Members of a struct setting; an optional's value.
  const auto* operator->() const {
    if constexpr (requires(const T& t) { t.has_value(); })
      return &*value_;
    else
      return &value_;
  }
  bool operator==(const T& other) const { return value_ == other; }

  // An optional setting reads as the optional does.
  explicit operator bool() const requires requires(const T& t) { t.has_value(); }
  { return value_.has_value(); }
  bool has_value() const requires requires(const T& t) { t.has_value(); }
  { return value_.has_value(); }
  const auto& operator*() const requires requires(const T& t) { *t; }
  { return *value_; }
  template <class U>
  auto value_or(U&& fallback) const requires requires(const T& t) {
    t.value_or(std::forward<U>(fallback));
  }
  { return value_.value_or(std::forward<U>(fallback)); }

 private:
  T value_{};
};

}  // namespace brim
