// A full-screen ad of a simulated network while it is on screen: what the window's house
// ad shows (its countdown, whether it may be skipped yet) and the two things a player can
// do to it. The interstitial, the rewarded ad and the second network's videos share it.
#pragma once

namespace brim {

class ScreenAd {
 public:
  virtual ~ScreenAd() = default;
  // Which of the house ads is drawn (the window picks the picture by it).
  virtual int HouseAd() const = 0;
  // Seconds until the ad has played to its end; 0 once it has; < 0 when it has no length.
  virtual double SecondsLeft() const = 0;
  // True while the skip button is offered.
  virtual bool CanSkip() const = 0;
  virtual void Skip() = 0;
  // The close button: after the end the ad counts as watched; before it as given up.
  virtual void Close() = 0;
};

}  // namespace brim
