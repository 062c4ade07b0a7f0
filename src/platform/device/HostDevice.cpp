/*
 * Reads the user's language from the locale environment variables and opens web addresses by
 * running xdg-open without a shell.
 */
#include "platform/device/HostDevice.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>

#include "platform/Log.h"

extern char** environ;

namespace brim {

std::string HostDevice::EnvironmentLanguage() {
  // In the C library's order of precedence; a variable set to nothing counts as unset.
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
  // argv takes writable char pointers, so the words are copied into local strings that outlive the
  // spawn.
  std::string prog = "xdg-open";
  std::string arg = url;
  char* argv[] = {prog.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("could not start xdg-open for " + url);
    return false;
  }
  // The opener forks the browser and exits at once; reap it so no zombie stays.
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace brim
