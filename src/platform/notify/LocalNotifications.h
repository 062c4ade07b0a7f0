// The local-notification service: notifications the app schedules with a delay, a
// title and a text, delivered by the system even after the app has quit, and cancelled
// all at once. The desktop backend is DesktopNotifications; a browser build would put
// the Notification API behind the same interface.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace brim {

enum class SmallIcon { Bell, Heart };

struct LocalNotification {
  int64_t delayMicros = 0;  // from now until it is delivered
  std::string title;
  std::string text;
  Color smallIconColor{1, 1, 1, 1};
  SmallIcon smallIcon = SmallIcon::Bell;
};

class LocalNotifications {
 public:
  virtual ~LocalNotifications() = default;
  // Cancels every pending notification of this app (and of no other).
  virtual void CancelAll() = 0;
  // Schedules one notification. Reports nothing back: a service that cannot deliver it
  // says so in the log.
  virtual void Schedule(const LocalNotification& notification) = 0;
  // Cancels every pending notification and schedules these instead, as one change where
  // the service keeps a list (a kill in between leaves the old list or the new one).
  virtual void ReplaceAll(const std::vector<LocalNotification>& notifications) {
    CancelAll();
    for (const LocalNotification& n : notifications) Schedule(n);
  }
};

const char* ToString(SmallIcon icon);

}  // namespace brim
