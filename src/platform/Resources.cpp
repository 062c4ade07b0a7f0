/*
 * Turns a folder and a name into a file under the first root that holds it, and reads whole files
 * into memory. Find does the lookup, ReadText hands the path it gets to ReadFile, and DefaultRoots
 * builds a root list whose order decides which copy of a file wins. Failed lookups and reads come
 * back as an empty optional.
 */
#include "platform/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Log.h"

namespace brim {

namespace fs = std::filesystem;

namespace {
// Folder and name must each be a single path component: "cards" passes, while "a/cards", ".." and
// an empty string do not.
bool IsPlainName(const std::string& s) {
  return !s.empty() && s.find('/') == std::string::npos && s.find('\\') == std::string::npos &&
         s != "." && s != "..";
}
}  // namespace

std::optional<std::string> Resources::Find(const std::string& folder, const std::string& name,
                                           const std::string& extension) const {
  if (!IsPlainName(folder) || !IsPlainName(name)) {
    Log::Warning("resource name rejected: " + folder + "/" + name);
    return std::nullopt;
  }
  for (const std::string& root : roots_) {
    std::error_code ec;
    const fs::path p = fs::path(root) / folder / (name + extension);
    if (fs::is_regular_file(p, ec)) return p.string();
  }
  return std::nullopt;
}

std::optional<std::string> Resources::ReadText(const std::string& folder, const std::string& name,
                                               const std::string& extension) const {
  const auto path = Find(folder, name, extension);
  if (!path) return std::nullopt;
  return ReadFile(*path);
}

std::optional<std::string> Resources::ReadFile(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) {
    Log::Error("cannot read resource " + path + ": " + ec.message());
    return std::nullopt;
  }
  // The limit itself is still accepted: 16777216 bytes are read, 16777217 are not.
  if (size > kMaxFileBytes) {
    Log::Error("resource " + path + " is " + std::to_string(size) +
               " bytes, larger than any real one (" + std::to_string(kMaxFileBytes) +
               "); not read");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // A failed open shows here. An empty file does not: inserting nothing sets the fail bit of text,
  // not of in, so the result is an empty string.
  if (!in) {
    Log::Error("cannot read resource " + path);
    return std::nullopt;
  }
  return text.str();
}

std::vector<std::string> Resources::DefaultRoots(const std::string& executablePath) {
  std::vector<std::string> roots;
  std::error_code ec;
  const fs::path exe = fs::weakly_canonical(fs::path(executablePath), ec);
  // Two levels up from the executable: /opt/game/bin/play gives /opt/game/share/brimvale/assets.
  const fs::path installed = exe.parent_path().parent_path() / "share" / "brimvale" / "assets";
  if (fs::is_directory(installed, ec)) roots.push_back(installed.string());
#ifdef BRIM_SOURCE_ASSETS_DIR
  if (fs::is_directory(BRIM_SOURCE_ASSETS_DIR, ec)) roots.push_back(BRIM_SOURCE_ASSETS_DIR);
#endif
  return roots;
}

}  // namespace brim
