#include "platform/desktop/HostDevice.h"

#include <cstdlib>

#include "platform/Log.h"
#include "platform/device/Programs.h"

namespace brim {

std::string HostDevice::EnvironmentLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(name);
    if (v && *v) return v;
  }
  return "";
}

bool HostDevice::OpenURL(const std::string& url) {
  if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
    Log::Warning("not opening an address that is not http(s): " + url);
    return false;
  }
  // The opener hands the address to the browser and exits; its status says whether it could.
  HostPrograms programs;
  if (programs.Find("xdg-open").empty()) {
    Log::Warning("could not start xdg-open for " + url);
    return false;
  }
  return programs.Run({"xdg-open", url}) == 0;
}

}  // namespace brim
