/*
 * Turns local notifications into page timers where the browser allows them. The constructor
 * prepares the page's state and the permission question, Schedule adds a timer and CancelAll
 * clears those added so far. The timers are kept on Module, not in the object, so CancelAll also
 * reaches those of another instance.
 */
#include "platform/browser/BrowserNotifications.h"

#include <emscripten.h>

#include <algorithm>

#include "platform/Log.h"

namespace brim {

namespace {

// clang-format off
EM_JS(void, BrowserNotificationsInit, (), {
  if (Module.brimNotify) return;
  Module.brimNotify = {timers: []};
  if (!('Notification' in window)) return;
  const ask = () => {
    window.removeEventListener('pointerup', ask, true);
    if (Notification.permission === 'default') Notification.requestPermission().catch(() => {});
  };
  window.addEventListener('pointerup', ask, true);
});
// clang-format on

// 0: shown when due; 1: no Notification API; 2: no permission.
// clang-format off
EM_JS(int, BrowserNotificationsSchedule, (double delayMs, const char* title, const char* text), {
  if (!('Notification' in window)) return 1;
  if (Notification.permission !== 'granted') return 2;
  const t = UTF8ToString(title);
  const body = UTF8ToString(text);
  const show = () => {
    const options = {body: body, tag: 'brimvale-' + t, icon: 'icon.png'};
    const viaWorker = navigator.serviceWorker ? navigator.serviceWorker.getRegistration() : Promise.resolve(null);
    viaWorker.then((reg) => {
      if (reg) return reg.showNotification(t, options);
      new Notification(t, options);
    }).catch((e) => console.warn('notification not shown: ' + e));
  };
  Module.brimNotify.timers.push(setTimeout(show, delayMs));
  return 0;
});
// clang-format on

// clang-format off
EM_JS(void, BrowserNotificationsCancel, (), {
  const n = Module.brimNotify;
  if (!n) return;
  for (const id of n.timers) clearTimeout(id);
  n.timers = [];
});
// clang-format on

// setTimeout holds at most 2^31 - 1 ms (about 24.8 days).
constexpr double kLongestDelayMs = 2147483647.0;

}  // namespace

// A second instance changes nothing: the page's state is set up once, and timers already waiting
// stay.
BrowserNotifications::BrowserNotifications() { BrowserNotificationsInit(); }

void BrowserNotifications::CancelAll() { BrowserNotificationsCancel(); }

void BrowserNotifications::Schedule(const LocalNotification& n) {
  // Microseconds become milliseconds: 1,500,000 gives 1500. A negative delay becomes 0, due at
  // once, and one beyond the cap is cut to it.
  const double delayMs =
      std::clamp(static_cast<double>(n.delayMicros) / 1000.0, 0.0, kLongestDelayMs);
  const int status = BrowserNotificationsSchedule(delayMs, n.title.c_str(), n.text.c_str());
  // Permission is looked at now, not when the notification is due, so one refused here is dropped,
  // not kept for later. The flag limits the log to the first such case, whichever status it had.
  if (status == 0 || toldUnavailable_) return;
  toldUnavailable_ = true;
  Log::Info(status == 1
                ? "notifications: this browser has no Notification API; \"" + n.title +
                      "\" is not shown"
                : "notifications: not allowed in this browser; \"" + n.title + "\" is not shown");
}

}  // namespace brim
