// Local notifications in the browser: the Notification API. The permission is asked
// for on the player's first tap (browsers only ask during a gesture) when it has not
// been given or refused yet. A scheduled notification is a timer of the page, shown
// through the page's service worker (phones' browsers show notifications only that
// way) or as a page notification where there is none; it is delivered while the page
// lives, also in the background, and not after the tab is closed: a page has no timer
// that outlives it. Without the permission, or without the API, one log line says so.
#pragma once

#include "platform/notify/LocalNotifications.h"

namespace brim {

class BrowserNotifications : public LocalNotifications {
 public:
  BrowserNotifications();
  void CancelAll() override;
  void Schedule(const LocalNotification& notification) override;

 private:
  bool toldUnavailable_ = false;
};

}  // namespace brim
