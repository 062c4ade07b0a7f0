// The local notifications as a person at the terminal sees them: every scheduling
// prints `notify: "TITLE" in SECONDS s: TEXT` and every cancel `notify: cancelled all`,
// then the call goes on to the service that delivers them.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "platform/notify/LocalNotifications.h"

namespace brim {

struct PendingNotification;
class Device;

class NotifyPrinter : public LocalNotifications {
 public:
  // `out` and `next` (may be null: printing only) outlive this object.
  NotifyPrinter(std::ostream& out, LocalNotifications* next) : out_(out), next_(next) {}

  void CancelAll() override;
  void Schedule(const LocalNotification& notification) override;
  void ReplaceAll(const std::vector<LocalNotification>& notifications) override;

 private:
  std::ostream& out_;
  LocalNotifications* next_;
};

// The lines `--notifications` prints for the pending notifications: `"TITLE" due
// YYYY-MM-DD HH:MM:SS: TEXT` in local time, or one line saying none are pending.
std::string PendingNotificationLines(const std::vector<PendingNotification>& pending,
                                     const Device& device);

}  // namespace brim
