/*
 * Keeps pictures by name and stamps each stored one from a counter shared by all names, so a
 * replacement always carries a new version.
 */
#include "platform/Pictures.h"

#include "platform/Log.h"

namespace brim {

bool Pictures::Put(const std::string& name, Picture picture) {
  if (name.empty() || !picture.valid()) {
    Log::Warning("picture \"" + name + "\" refused: its size does not match its pixels");
    return false;
  }
  // Overwrites whatever version the caller had set. A refused picture never gets here, so an
  // earlier one of that name stays.
  picture.version = nextVersion_++;
  pictures_[name] = std::move(picture);
  return true;
}

const Picture* Pictures::Find(const std::string& name) const {
  const auto it = pictures_.find(name);
  return it == pictures_.end() ? nullptr : &it->second;
}

}  // namespace brim
