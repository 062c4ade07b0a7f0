// Writing a file so that a crash, a kill or a full disk never leaves it half written:
// the content goes to a temporary file beside the target, which replaces the target
// only once everything was written, flushed, closed and synced. The old file is never
// removed first, so the target holds either its old content or the whole new one.
#pragma once

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <string_view>

namespace brim {

// Writes a file through a temporary file beside it, renamed over the target only when
// everything was written, flushed, closed and checked (never removes the old first).
class AtomicFile {
 public:
  explicit AtomicFile(std::filesystem::path target);
  ~AtomicFile();  // an uncommitted temporary file is removed
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  bool Open(std::string* error);    // creates the temporary file; false + why
  std::ostream& Out();              // write here
  bool Commit(std::string* error);  // flush, close, check, fsync, rename; false + why

  const std::filesystem::path& target() const { return target_; }

 private:
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  std::ofstream out_;
  bool open_ = false;
};

// Removes the temporary files of `target` left by a writer that died before its commit
// (its process is gone); a live writer's file stays.
void RemoveAbandonedTemporaries(const std::filesystem::path& target);

// One-shot form.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                         std::string* error);

}  // namespace brim
