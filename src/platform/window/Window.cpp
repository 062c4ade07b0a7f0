/*
 * Looks for a display through environment variables; an empty value counts as unset.
 */
#include "platform/window/Window.h"

#include <cstdlib>

namespace brim {

bool DisplayAvailable() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value && *value) return true;
  }
  return false;
}

}  // namespace brim
