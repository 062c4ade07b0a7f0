// What the house ads and the house banner say. The game sets it (Services::houseAds) in
// the player's language and about what the player's menu has; left empty, the built-in
// English messages of HouseAd.h are shown.
#pragma once

#include <string>
#include <vector>

namespace brim {

struct HouseAdCopy {
  struct Message {
    std::string title;
    std::string text;
  };
  std::vector<Message> messages;
  std::string close = "Close";
  std::string skip = "Skip";
  std::string endsIn = "Ad ends in {s} s";  // "{s}": the whole seconds left
  std::string watched = "Watched";
  std::string banner = "Brimvale: a real ball machine";
};

}  // namespace brim
