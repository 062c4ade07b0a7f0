// The share sheet: hands a file with a subject and a text to a target the player
// chooses, then reports back, on the main thread, a result code and the chosen
// target's name. The desktop has none, so DesktopShareSheet is the game's own; a
// browser build would put the Web Share API behind the same interface.
#pragma once

#include <functional>
#include <string>

namespace brim {

struct ShareRequest {
  std::string filePath;  // the attached file
  std::string subject;
  std::string text;
};

enum class ShareResult { Completed, Dismissed, Failed };
const char* ToString(ShareResult result);

using ShareCompletion = std::function<void(ShareResult result, const std::string& target)>;

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  // Shows the sheet for the request; `done` is called once, when the player has chosen
  // or closed it. A request made while one is showing closes that one first.
  virtual void Show(const ShareRequest& request, ShareCompletion done) = 0;
};

}  // namespace brim
