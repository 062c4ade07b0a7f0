// AdsManager: picks one of the two ad networks at random for each request from its
// buttons (screen video, still, reward video, banner), falling back to the second
// network while the first has no rewarded ad loaded, and keeps its own reward button.
// An app-lifetime singleton: the first instance registers and survives scene loads; a
// copy brought by a later load hands its load's reward button over and destroys itself.
//
// Hooks: Awake registers (or hands over and destroys a copy); Start makes the button
// available; Update counts its cool-down down, one a frame.
#pragma once

#include <string>
#include <vector>

#include "platform/AppSingleton.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace brim {

class Button;
class Image;
class Object;
class Text;

class AdsManager : public ComponentOf<AdsManager>, public AppSingleton<AdsManager> {
 public:
  BRIM_COMPONENT(AdsManager)
  int ExecutionOrder() const override { return -200; }

  std::vector<std::string> adsAPIname;  // one entry per network: 0 the first, 1 the second (scene)
  bool rewardButtonAvailable = true;
  Ref<Button> rewardButton;             // this manager's reward button (scene)
  Ref<Object> rewardButtonCoolDownImg;  // its cover while it cools down (scene)
  Ref<Text> rewardButtonCountText;      // the seconds of cool-down left, on the cover (scene)
  Ref<Image> rewardButtonCoolDownRing;  // a ring on the cover that empties with them (scene)
  int rewardButtonCountMax = 600;       // = 600 // frames of 1/60 s (600: 10 s of real time)
  int rewardButtonCount = 0;            // frames of 1/60 s left
  double rewardButtonReadyAt = 0.0;     // the real time (unscaled) the button comes back
  std::string secondsFormat = "{s} s";  // the cover's text, "{s}" the seconds left (setting)

  void AdsManagerShowBanner();
  void AdsManagerHideBanner();
  void AdsManagerShowScreenVideo();
  void AdsManagerShowScreenStill();
  void AdsManagerShowRewardVideo();
  void RewardButtonCoolDown();

  void Awake() override;
  void Start() override;
  void Update() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  enum class Kind { ScreenVideo, ScreenStill, RewardVideo };
  void Choose(Kind kind);
};

}  // namespace brim
