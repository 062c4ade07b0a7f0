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
void Say(std::string* error, const std::string& why) {
  if (error) *error = why;
}

std::string Errno() { return std::strerror(errno); }

// fsync of a path's file or folder; false when it cannot be synced. A folder that cannot
// be opened for it, or a file system without fsync for folders (the browser's), counts
// as synced: the rename is done, only its durability is the system's.
bool SyncPath(const std::filesystem::path& path, bool folder, std::string& why) {
  const int fd = ::open(path.c_str(), (folder ? O_RDONLY | O_DIRECTORY : O_WRONLY) | O_CLOEXEC);
  if (fd < 0) {
    if (folder) return true;
    why = Errno();
    return false;
  }
  const bool ok = ::fsync(fd) == 0 || (folder && errno != EIO);
  if (!ok) why = Errno();
  ::close(fd);
  return ok;
}
}  // namespace

AtomicFile::AtomicFile(std::filesystem::path target) : target_(std::move(target)) {}

AtomicFile::~AtomicFile() { Discard(); }

void AtomicFile::Discard() {
  if (out_.is_open()) out_.close();
  if (!temp_.empty()) {
    std::error_code ec;
    std::filesystem::remove(temp_, ec);
    temp_.clear();
  }
  open_ = false;
}

bool AtomicFile::Open(std::string* error) {
  Discard();
  if (target_.empty() || !target_.has_filename()) {
    Say(error, "no file name in \"" + target_.string() + "\"");
    return false;
  }
  std::error_code ec;
  // A link is followed: the file it names is the one replaced, the link stays.
  if (std::filesystem::is_symlink(target_, ec)) {
    const std::filesystem::path resolved = std::filesystem::weakly_canonical(target_, ec);
    if (!ec) target_ = resolved;
  }
  const std::filesystem::file_status status = std::filesystem::status(target_, ec);
  if (std::filesystem::is_directory(status)) {
    Say(error, target_.string() + " is a folder");
    return false;
  }
  if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    // A device or a pipe (/dev/stdout, /dev/full) cannot be replaced: it is written
    // directly, and every write is still checked at the commit.
    out_.open(target_, std::ios::binary);
    if (!out_) {
      Say(error, "cannot write " + target_.string());
      return false;
    }
    open_ = true;
    return true;
  }
  // A name of its own per process and object, so two writers never share a temporary.
  static std::atomic<unsigned> counter{0};
  const std::filesystem::path temp = target_.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                                     std::to_string(counter.fetch_add(1));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    Say(error,
        "cannot create a file in " +
            (target_.parent_path().empty() ? std::string(".") : target_.parent_path().string()) +
            ": " + Errno());
    return false;
  }
  ::close(fd);
  temp_ = temp;
  out_.open(temp_, std::ios::binary | std::ios::trunc);
  if (!out_) {
    Say(error, "cannot write " + temp_.string());
    Discard();
    return false;
  }
  open_ = true;
  return true;
}

std::ostream& AtomicFile::Out() { return out_; }

bool AtomicFile::Commit(std::string* error) {
  if (!open_) {
    Say(error, "not open");
    return false;
  }
  out_.flush();
  const bool written = static_cast<bool>(out_);
  out_.close();
  if (!written || out_.fail()) {
    Say(error, "cannot write " + target_.string() + " (disk full?)");
    Discard();
    return false;
  }
  std::string why;
  if (temp_.empty()) {
    open_ = false;  // written directly (a device): nothing to rename
    return true;
  }
  if (!SyncPath(temp_, false, why)) {
    Say(error, "cannot write " + target_.string() + ": " + why);
    Discard();
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp_, target_, ec);
  if (ec) {
    Say(error, "cannot replace " + target_.string() + ": " + ec.message());
    Discard();
    return false;
  }
  temp_.clear();
  open_ = false;
  const std::filesystem::path folder = target_.parent_path().empty() ? "." : target_.parent_path();
  if (!SyncPath(folder, true, why)) {
    Say(error, "wrote " + target_.string() + " but cannot sync its folder: " + why);
    return false;
  }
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
