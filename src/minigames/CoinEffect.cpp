/*
 * Throws the child images outwards along ballistic paths and fades the group. Start records the
 * places and directions once; Update works each position out afresh from the time since then, so
 * the path does not depend on the frame rate.
 */
#include "minigames/CoinEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"

namespace brim {

void CoinEffect::Start() {
  startTime_ = engine().time().time;
  const auto& children = object().children();
  const size_t n = children.size();
  for (size_t i = 0; i < n; ++i) {
    const RectTransform* rt = children[i]->GetComponent<RectTransform>();
    if (!rt) continue;
    // Spread over the upper half-circle, so the coins rise before they fall.
    const float a = 3.14159265f * (0.1f + 0.8f * static_cast<float>(i) /
                                              static_cast<float>(std::max<size_t>(1, n - 1)));
    // Varies the speed without a random draw: for i = 0 to 4 the factor is 0.75, 1.0, 1.25, 0.875,
    // 1.125, then it repeats.
    const float boost = 0.75f + 0.5f * static_cast<float>((i * 7) % 5) / 4.0f;
    coins_.push_back({rt->rect, Vec3{std::cos(a) * boost, -std::sin(a) * boost, 0}});
  }
}

void CoinEffect::Update() {
  const float t = static_cast<float>(engine().time().time - startTime_);
  const auto& children = object().children();
  for (size_t i = 0; i < coins_.size() && i < children.size(); ++i) {
    RectTransform* rt = children[i]->GetComponent<RectTransform>();
    if (!rt) continue;
    const Coin& c = coins_[i];
    rt->rect.x = c.origin.x + c.direction.x * speed * t;
    rt->rect.y = c.origin.y + c.direction.y * speed * t + 0.5f * gravity * t * t;
  }
  // The lower limit of 0.01 keeps seconds = 0 from dividing by zero.
  if (CanvasGroup* group = object().GetComponent<CanvasGroup>())
    group->alpha = std::clamp(1.0f - t / std::max(0.01f, seconds), 0.0f, 1.0f);
}

}  // namespace brim
