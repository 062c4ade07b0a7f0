// Local notifications on a Linux desktop. Each scheduled notification becomes a
// transient timer of the user's service manager (systemd-run --user --on-active) that
// runs notify-send when it is due, so it appears even after the game has quit; the
// timers are named "brimvale-notify-…", so cancelling stops exactly the game's own.
// The pending notifications are also kept in a file of the data dir, which
// ReadPending lists on any machine, with or without a service manager.
//
// Where the service manager or the notification sender is missing (a container, CI),
// the first scheduling of a run writes one log line; notifications stay in the file only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/notify/LocalNotifications.h"

namespace brim {

class ProgramRunner;

struct PendingNotification {
  int64_t dueUtcMicros = 0;
  std::string title;
  std::string text;
};

class DesktopNotifications : public LocalNotifications {
 public:
  static constexpr const char* kUnitPrefix = "brimvale-notify-";

  // `programs` and the clock (UTC microseconds) must outlive this object. With
  // `deliver` false (a headless run: a server's audit, a test) nothing is handed to the
  // desktop; the notifications are kept in the pending list only.
  DesktopNotifications(ProgramRunner& programs, std::string pendingFile,
                       std::function<int64_t()> nowUtcMicros, bool deliver = true);

  void CancelAll() override;
  void Schedule(const LocalNotification& notification) override;
  void ReplaceAll(const std::vector<LocalNotification>& notifications) override;

  // The notifications in the file still due after `nowUtcMicros`, soonest first. A
  // line that cannot be read is skipped with a log line.
  static std::vector<PendingNotification> ReadPending(const std::string& pendingFile,
                                                      int64_t nowUtcMicros);

 private:
  // Why the desktop cannot deliver (a missing program, no user service manager); empty
  // when it can. Asked once per run.
  const std::string& Unavailable();
  // Replaces the list whole (a temporary file renamed over it); false, with an error
  // line, when it could not be written (the old list stays as it was).
  bool WritePending(const std::vector<PendingNotification>& pending);
  // Stops the desktop's pending timers of the game.
  void StopTimers();
  // Hands one notification due at `dueUtcMicros` to the desktop's timers.
  void StartTimer(const LocalNotification& n, int64_t nowUtcMicros, int64_t delayMicros);

  ProgramRunner& programs_;
  std::string pendingFile_;
  std::function<int64_t()> now_;
  std::optional<std::string> unavailable_;
  std::string notifySend_;  // full path, for the service manager (it runs no PATH search)
  int64_t scheduled_ = 0;   // numbers this run's timer names
  bool toldUnavailable_ = false;
};

}  // namespace brim
