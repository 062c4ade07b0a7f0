// Packaged, read-only resources found by folder and name without extension:
// tables/<name>.csv, config/<name>.toml, sounds/<name>.wav. Roots are searched in
// order, so a folder given with --assets comes before the installed assets.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brim {

class Resources {
 public:
  // No packaged file comes near this; a larger one is refused before it is read.
  static constexpr uintmax_t kMaxFileBytes = 16u << 20;  // = 16 MiB

  explicit Resources(std::vector<std::string> roots) : roots_(std::move(roots)) {}

  // Full path of the first root holding folder/name+extension; nothing if none does or
  // the name is not a plain file name.
  std::optional<std::string> Find(const std::string& folder, const std::string& name,
                                  const std::string& extension) const;
  // The file's bytes; nothing, with an error line, when it cannot be read or is larger
  // than kMaxFileBytes.
  std::optional<std::string> ReadText(const std::string& folder, const std::string& name,
                                      const std::string& extension) const;
  // The same for a file at a path of its own (a font).
  static std::optional<std::string> ReadFile(const std::string& path);
  const std::vector<std::string>& roots() const { return roots_; }

  // The assets folder of the build tree or of the installation next to the executable.
  static std::vector<std::string> DefaultRoots(const std::string& executablePath);

 private:
  std::vector<std::string> roots_;
};

}  // namespace brim
