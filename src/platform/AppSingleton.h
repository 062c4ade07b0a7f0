// AppSingleton<T>: the single-instance rule of an app-lifetime component. The first
// instance to awake registers as T::instance and survives scene loads; a copy brought by
// a later scene load hands what it brought to the live instance and destroys its object.
#pragma once

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace brim {

template <class T>
class AppSingleton {
 public:
  inline static Ref<T> instance;

 protected:
  // Called first in T's Awake. True when `self` is now the instance; false when it is a
  // copy: `handOver(live)` ran and its object is destroyed at the frame's end.
  template <class HandOver>
  bool RegisterOrHandOver(T& self, HandOver&& handOver) {
    if (T* live = instance.Get()) {
      handOver(*live);
      self.engine().Destroy(self.object());
      return false;
    }
    instance = Ref<T>(&self);
    registered_ = true;
    self.engine().DontDestroyOnLoad(self.object());
    return true;
  }
  bool RegisterOrLeave(T& self) {
    return RegisterOrHandOver(self, [](T&) {});
  }

  bool registered_ = false;  // this is the registered instance
};

}  // namespace brim
