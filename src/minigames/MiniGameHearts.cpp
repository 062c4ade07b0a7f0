/*
 * Turns the stored heart count and the device's local clock into two lines of text, when the
 * component is enabled and again on every Update. No value is kept between runs, so a spent heart
 * or a new minute shows at the next Update.
 */
#include "minigames/MiniGameHearts.h"

#include <algorithm>
#include <cstdio>

#include "platform/Engine.h"
#include "platform/Services.h"
#include "platform/device/Device.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Widgets.h"
#include "state/StoredInstant.h"

namespace brim {

namespace {

std::string Replace(std::string text, const std::string& key, const std::string& value) {
  // Only the first placeholder is filled; a format without it comes back unchanged.
  if (const size_t at = text.find(key); at != std::string::npos)
    text.replace(at, key.size(), value);
  return text;
}

// Sets a text only when it changes (every set is reported to the text observers).
void Show(const Ref<Text>& label, const std::string& text) {
  if (Text* t = label.Get(); t && t->text() != text) t->SetText(text);
}

}  // namespace

void MiniGameHearts::RemapReferences(const CloneMap& map) {
  heartsText = map.Map(heartsText);
  nextText = map.Map(nextText);
}

int MiniGameHearts::HeartsLeft() const {
  const PreferenceStore* store = engine().services().store;
  // A stored 7 reads as 5 and a stored -1 as 0; without a store the count is 0.
  return std::clamp(store ? store->GetInt("dailyMiniGameHP", 0) : 0, 0, kHeartsADay);
}

void MiniGameHearts::Refresh() {
  const int hearts = HeartsLeft();
  Show(heartsText, hearts > 0 ? Replace(heartsFormat, "{n}", std::to_string(hearts)) : noneText);
  const Device* device = engine().services().device;
  if (!device) return;
  const LocalDateTime now = CurrentLocalDateTime(*device);
  // A whole day of ticks keeps hour and minute, so 14:05 now gives 14:05.
  const std::optional<LocalDateTime> next =
      LocalDateTime::FromTicks(now.Ticks() + LocalDateTime::kTicksPerDay);
  if (!next) return;
  const CivilDateTime at = next->Civil();
  char clock[16];
  std::snprintf(clock, sizeof clock, "%02d:%02d", at.hour, at.minute);
  Show(nextText, Replace(nextFormat, "{time}", clock));
}

}  // namespace brim
