/*
 * Finds programs on the PATH and runs them directly, without a shell. Run waits for the program
 * and returns its exit status, while Start returns at once and keeps the process id in started_.
 * Those ids are collected by later Start calls and by the destructor, so finished programs do not
 * pile up as zombies.
 */
#include "platform/device/Programs.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/Log.h"

extern char** environ;

namespace brim {

namespace {

// posix_spawn with stdin and stdout from/to /dev/null, so a program's chatter never
// mixes with the game's output; stderr stays (its complaints belong in the log).
pid_t Spawn(const std::string& path, const std::vector<std::string>& args) {
  // posix_spawn wants writable strings, so the pointers lead into this copy, which must not change
  // until the call returns.
  std::vector<std::string> copy = args;
  std::vector<char*> argv;
  for (std::string& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  return rc == 0 ? pid : -1;
}

}  // namespace

HostPrograms::~HostPrograms() { ReapFinished(); }

// A name with a slash is checked as it stands, without a search. Empty PATH entries are skipped:
// "/usr/bin::/bin" tries two directories.
std::string HostPrograms::Find(const std::string& program) const {
  if (program.empty()) return "";
  if (program.find('/') != std::string::npos)
    return access(program.c_str(), X_OK) == 0 ? program : "";
  const char* path = std::getenv("PATH");
  std::string dirs = path && *path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    const std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      const std::string candidate = dir + "/" + program;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return "";
}

int HostPrograms::Run(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  const std::string path = Find(argv[0]);
  if (path.empty()) return -1;
  const pid_t pid = Spawn(path, argv);
  if (pid < 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  // A program ended by a signal has no exit status and counts as -1, like one that could not be
  // started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HostPrograms::Start(const std::vector<std::string>& argv) {
  ReapFinished();
  if (argv.empty()) return false;
  const std::string path = Find(argv[0]);
  if (path.empty()) return false;
  const pid_t pid = Spawn(path, argv);
  if (pid < 0) return false;
  started_.push_back(pid);
  return true;
}

void HostPrograms::ReapFinished() {
  for (size_t i = 0; i < started_.size();) {
    int status = 0;
    // Zero means still running. Anything else, finished or no longer a child, drops the id: the
    // last one takes its place, so i stays put to check that one next.
    if (waitpid(started_[i], &status, WNOHANG) != 0) {
      started_[i] = started_.back();
      started_.pop_back();
    } else {
      ++i;
    }
  }
}

}  // namespace brim
