// Stand-ins for the desktop services the game reaches outside itself, so no test
// schedules a real notification or starts a real program.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/device/Programs.h"
#include "platform/notify/LocalNotifications.h"

namespace brim::test {

// Keeps what a notification service would have pending: a cancel empties it.
class RecordingNotifications : public LocalNotifications {
 public:
  void CancelAll() override {
    pending.clear();
    ++cancels;
  }
  void Schedule(const LocalNotification& n) override { pending.push_back(n); }

  std::vector<LocalNotification> pending;
  int cancels = 0;
};

// Programs that exist only on paper: every call is recorded; a program runs when it is
// in `installed` and exits with its entry in `exitCodes` (default 0).
class FakePrograms : public ProgramRunner {
 public:
  std::string Find(const std::string& program) const override {
    for (const auto& p : installed)
      if (p == program) return "/usr/bin/" + p;
    return "";
  }
  int Run(const std::vector<std::string>& argv) override {
    runs.push_back(argv);
    if (argv.empty() || Find(argv[0]).empty()) return -1;
    const auto it = exitCodes.find(argv[0]);
    return it == exitCodes.end() ? 0 : it->second;
  }
  bool Start(const std::vector<std::string>& argv) override {
    starts.push_back(argv);
    return !argv.empty() && !Find(argv[0]).empty();
  }

  std::vector<std::string> installed;
  std::map<std::string, int> exitCodes;
  std::vector<std::vector<std::string>> runs;
  std::vector<std::vector<std::string>> starts;
};

}  // namespace brim::test
