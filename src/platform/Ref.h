// Checked handles. Objects and components carry a life token that dies with them;
// a Ref<T> reads as null once its target has been destroyed, so "does this refer
// to a live object?" is a question with an answer instead of a dangling pointer.
#pragma once

#include <cassert>
#include <memory>

namespace brim {

// Copying a Lifetime gives the copy a token of its own: a cloned component is a new life.
class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>(0)) {}
  Lifetime(const Lifetime&) : token_(std::make_shared<char>(0)) {}
  Lifetime& operator=(const Lifetime&) { return *this; }
  virtual ~Lifetime() = default;

  std::weak_ptr<char> LifeToken() const { return token_; }

 private:
  std::shared_ptr<char> token_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target) life_ = target->LifeToken();
  }
  template <class U>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

  T* Get() const { return life_.expired() ? nullptr : ptr_; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const {
    T* p = Get();
    assert(p && "Ref used after its target was destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  T* ptr_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace brim
