#include "services/NotifyManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/device/Device.h"
#include "platform/notify/LocalNotifications.h"
#include "state/LocalizeManager.h"

namespace brim {

namespace {
constexpr int64_t kMicrosPerSecond = 1000000;
constexpr int64_t kMicrosPerDay = 86400 * kMicrosPerSecond;
constexpr int64_t kDailyDelayMicros = 1440LL * 60 * kMicrosPerSecond;
constexpr int64_t kMorningMicros = (8 * 3600 + 1 * 60) * kMicrosPerSecond;  // 08:01:00
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

// Rounds towards negative infinity, where plain division rounds towards zero: FloorDiv(-1, 10) is
// 0 - 1 = -1, and FloorDiv(-20, 10) stays -2.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }
}  // namespace

void NotifyManager::Awake() { RegisterOrLeave(*this); }

// Cuts local time down to midnight, adds 08:01 and converts that back to UTC. At 06:00 with an
// unchanged offset the result is 7260 s, or 7260000000; at 09:00 it is negative.
int64_t NotifyManager::MicrosUntilMorning(const Device& device, int64_t utcMicros) {
  const int64_t local = LocalMicros(device, utcMicros);
  const int64_t targetLocal = FloorDiv(local, kMicrosPerDay) * kMicrosPerDay + kMorningMicros;
  return UtcMicrosFromLocal(device, targetLocal) - utcMicros;
}

void NotifyManager::OnApplicationPause(bool paused) {
  if (instance.Get() != this) return;  // a copy on its way out
  Services& services = engine().services();
  LocalNotifications* service = services.notifications;
  if (!service || !services.device) return;
  if (!paused) {
    service->CancelAll();
    return;
  }
  Log::Warning("call NotificationManager");

  const Device& device = *services.device;
  // The player's language from the device, as every scene takes it: the main scene's
  // state is gone once another scene is loaded.
  const bool korean = IsKorean(LocalizeManager::CodeFor(device.Language()));

  // The old reminders give way to the new ones in one change.
  std::vector<LocalNotification> reminders;
  // (now + 1440 minutes) − now, each term read from the clock.
  const int64_t dueDaily = device.NowUtcMicros() + kDailyDelayMicros;
  reminders.push_back({dueDaily - device.NowUtcMicros(), title_short,
                       korean ? content_short : content_short_e, kBlue, SmallIcon::Bell});

  const int64_t untilMorning = MicrosUntilMorning(device, device.NowUtcMicros());
  if (untilMorning > 0)
    reminders.push_back({untilMorning, title_specify, korean ? content_specify : content_specify_e,
                         kRed, SmallIcon::Heart});
  service->ReplaceAll(reminders);
}

}  // namespace brim
