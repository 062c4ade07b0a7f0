// brimvale: the game. Parses the command line and hands over to the run.
#include <iostream>

#include "app/AuditJobs.h"
#include "app/CommandLine.h"
#include "app/Run.h"

#ifndef BRIM_VERSION
// Stands in when the build does not define a version.
#define BRIM_VERSION "0"
#endif

int main(int argc, char** argv) {
  brim::Options options;
  std::string error;
  if (!brim::ParseCommandLine(argc, argv, options, error)) {
    std::cerr << "brimvale: " << error << "\n";
    return 2;
  }
  if (options.help) {
    std::cout << brim::HelpText();
    return 0;
  }
  if (options.version) {
    std::cout << "brimvale " << BRIM_VERSION << "\n";
    return 0;
  }
  // Tested before ApplyShard, so a merge returns its own exit code without applying shard options
  // or starting a game.
  if (!options.mergeReports.empty())
    return brim::MergeShardReports(options.mergeReports, options.report, std::cerr);
  if (!brim::ApplyShard(options, error)) {
    std::cerr << "brimvale: " << error << "\n";
    return 2;
  }
  // With one job or fewer, RunGame does the work in this process. The arguments are handed on
  // without argv[0], which serves to find the executable.
  if (const int jobs = brim::AuditJobCount(options); jobs > 1)
    return brim::RunAuditJobs(options, jobs, brim::SelfExecutablePath(argv[0]),
                              std::vector<std::string>(argv + 1, argv + argc), std::cout,
                              std::cerr);
  return brim::RunGame(options, argv[0], std::cout, std::cerr);
}
