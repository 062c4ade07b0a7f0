// NotifyManager: brings a player who has left back with local notifications. Each
// pause notification cancels everything the app has pending; going to the background
// then schedules the daily-reward reminder 1440 minutes ahead and, while 08:01:00 of
// today is still ahead, a lucky-numbers invitation due at that time.
//
// An app-lifetime singleton, so the player is reminded whichever scene they leave
// from: Awake registers the first instance and keeps it across scene loads (a copy
// brought by a later load destroys itself). OnApplicationPause (the engine sends it
// when the app goes to the background, comes back, and before it quits) does the
// work; nothing is kept between pause notifications.
#pragma once

#include <cstdint>
#include <string>

#include "platform/AppSingleton.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Device;

class NotifyManager : public ComponentOf<NotifyManager>, public AppSingleton<NotifyManager> {
 public:
  BRIM_COMPONENT(NotifyManager)

  void Awake() override;
  void OnApplicationPause(bool paused) override;

  // Microseconds from `utcMicros` until 08:01:00 local time of that day on the device;
  // zero or negative once that time has come.
  static int64_t MicrosUntilMorning(const Device& device, int64_t utcMicros);

 private:
  const std::string title_short = "short";
  const std::string content_short = "출석 보상이 준비되었습니다. 행운의 번호도 받으세요^^";
  const std::string content_short_e = "Daily reward is ready for you.";
  const std::string title_specify = "specify";
  const std::string content_specify = "오늘의 행운 번호는 뭘까요?";
  const std::string content_specify_e = "Do you want to know what the lucky numbers of today?";
};

}  // namespace brim
