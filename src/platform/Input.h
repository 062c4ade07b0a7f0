// Keyboard and pointer state of the current frame, set by the window (or a script)
// before the frame runs.
#pragma once

#include <array>
#include <set>
#include <string>
#include <string_view>

namespace brim {

// True for the names keys have: "A".."Z", "0".."9", "F1".."F12" and the named keys a
// window delivers ("Escape", "Space", "Return", "Tab", "Backspace", "Delete", the arrows
// "Left" "Right" "Up" "Down", "Left Shift", "Left Ctrl", …).
inline bool IsKeyName(std::string_view key) {
  if (key.size() == 1) return (key[0] >= 'A' && key[0] <= 'Z') || (key[0] >= '0' && key[0] <= '9');
  if (key.size() >= 2 && key.size() <= 3 && key[0] == 'F') {
    int n = 0;
    for (char c : key.substr(1)) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
    }
    return n >= 1 && n <= 12 && key[1] != '0';
  }
  static constexpr std::array<std::string_view, 21> kNamed{
      "Escape", "Space",      "Return",      "Tab",       "Backspace",  "Delete",   "Insert",
      "Home",   "End",        "PageUp",      "PageDown",  "Left",       "Right",    "Up",
      "Down",   "Left Shift", "Right Shift", "Left Ctrl", "Right Ctrl", "Left Alt", "Right Alt"};
  for (std::string_view named : kNamed)
    if (key == named) return true;
  return false;
}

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
