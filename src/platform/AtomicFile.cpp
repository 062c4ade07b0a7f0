#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace brim {

namespace {

void SetError(std::string* error, const std::string& text) {
  if (error) *error = text;
}

// Syncs a file or folder to the disk; false when the system refused.
bool SyncPath(const std::filesystem::path& path, bool folder) {
  const int fd = ::open(path.c_str(), folder ? O_RDONLY | O_DIRECTORY : O_RDONLY);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync a folder
  ::close(fd);
  return ok;
}

}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() {
  if (!open_) return;
  out_.close();
  std::error_code ec;
  std::filesystem::remove(temp_, ec);
}

bool AtomicFile::Open(std::string* error) {
  if (open_) return true;
  // A name of its own for every writer, so two copies of the game never share one.
  static std::atomic<unsigned> counter{0};
  temp_ = target_;
  temp_ += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
  out_.open(temp_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    SetError(error, "cannot create " + temp_.string() + ": " + std::strerror(errno));
    return false;
  }
  open_ = true;
  return true;
}

std::ostream& AtomicFile::Out() { return out_; }

bool AtomicFile::Commit(std::string* error) {
  if (!open_) {
    SetError(error, "nothing was opened for " + target_.string());
    return false;
  }
  out_.flush();
  const bool written = static_cast<bool>(out_);
  out_.close();
  std::error_code ec;
  if (!written || out_.fail()) {
    SetError(error, "cannot write " + temp_.string() + " (disk full?)");
    std::filesystem::remove(temp_, ec);
    open_ = false;
    return false;
  }
  if (!SyncPath(temp_, false)) {
    SetError(error, "cannot sync " + temp_.string() + ": " + std::strerror(errno));
    std::filesystem::remove(temp_, ec);
    open_ = false;
    return false;
  }
  std::filesystem::rename(temp_, target_, ec);
  if (ec) {
    SetError(error,
             "cannot rename " + temp_.string() + " to " + target_.string() + ": " + ec.message());
    std::filesystem::remove(temp_, ec);
    open_ = false;
    return false;
  }
  open_ = false;
  // The rename itself is durable once the folder is synced.
  const std::filesystem::path folder = target_.has_parent_path() ? target_.parent_path() : ".";
  SyncPath(folder, true);
  return true;
}

void RemoveAbandonedTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  std::vector<std::filesystem::path> abandoned;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    // <target>.tmp-<pid>-<n>
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos ||
        rest.find_first_not_of("0123456789-") != std::string::npos)
      continue;
    const long pid = std::strtol(rest.substr(0, dash).c_str(), nullptr, 10);
    if (pid > 0 && pid != ::getpid() && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
      abandoned.push_back(entry.path());
  }
  for (const auto& path : abandoned) std::filesystem::remove(path, ec);
}

bool WriteFileAtomically(const std::filesystem::path& target, std::string_view content,
                         std::string* error) {
  AtomicFile file(target);
  if (!file.Open(error)) return false;
  file.Out().write(content.data(), static_cast<std::streamsize>(content.size()));
  return file.Commit(error);
}

}  // namespace brim
