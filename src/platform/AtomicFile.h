// Files the game writes, written whole or not at all: the content goes to a temporary
// file beside the target, which is renamed over the target only once everything was
// written, flushed, closed and synced. A crash or a kill at any moment leaves either the
// old file or the new one, never a mix; the old file is never removed first.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

namespace brim {

class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target);
  ~AtomicFile();  // an uncommitted temporary file is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  // Creates the temporary file; false, with why in `error`, when it cannot.
  bool Open(std::string* error);
  // Where the content goes (after a successful Open).
  std::ostream& Out();
  // Flushes, closes, checks, syncs and renames over the target; false, with why in
  // `error`, when any step failed (the target is then as it was).
  bool Commit(std::string* error);

  const std::filesystem::path& target() const { return target_; }

 private:
  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::ofstream out_;
  bool open_ = false;
};

// Removes the temporary files of `target` left by a writer that died before its commit
// (its process is gone); a live writer's file stays.
void RemoveAbandonedTemporaries(const std::filesystem::path& target);

// One-shot form of the above.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                         std::string* error);

}  // namespace brim
