// Starting the desktop's own programs (the notification sender, the service manager,
// the image viewer). A program is looked up on PATH before it is used and started
// without a shell, each argument a separate argv entry, so no text given to it can
// change what runs. Tests hand the services a stand-in instead of HostPrograms.
#pragma once

#include <string>
#include <vector>

namespace brim {

class ProgramRunner {
 public:
  virtual ~ProgramRunner() = default;
  // The program's full path when it is on PATH (or is an executable path); empty if not.
  virtual std::string Find(const std::string& program) const = 0;
  // Runs argv (argv[0] looked up on PATH), its output discarded, and waits for it: its
  // exit status, or -1 when it could not be started or did not exit normally.
  virtual int Run(const std::vector<std::string>& argv) = 0;
  // Starts argv without waiting (a viewer stays open after the call); false when it
  // could not be started.
  virtual bool Start(const std::vector<std::string>& argv) = 0;
};

class HostPrograms : public ProgramRunner {
 public:
  ~HostPrograms() override;
  std::string Find(const std::string& program) const override;
  int Run(const std::vector<std::string>& argv) override;
  bool Start(const std::vector<std::string>& argv) override;

 private:
  void ReapFinished();
  std::vector<int> started_;  // pids of programs started without waiting, reaped later
};

}  // namespace brim
