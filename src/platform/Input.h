// Keyboard and pointer state of the current frame, set by the window (or a script)
// before the frame runs.
#pragma once

#include <set>
#include <string>

namespace brim {

class Input {
 public:
  // Keys are upper-case letters or names such as "Escape".
  void SetKeyHeld(const std::string& key, bool held) {
    if (held)
      held_.insert(key);
    else
      held_.erase(key);
  }
  bool GetKey(const std::string& key) const { return held_.count(key) > 0; }
  void ReleaseAll() { held_.clear(); }

 private:
  std::set<std::string> held_;
};

}  // namespace brim
