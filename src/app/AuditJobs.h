// A headless --draws audit split over several processes: the same binary is started
// once per job (fork and exec) with a seed derived from --seed, its share of the draws,
// a fresh temporary data folder and a report of its own; when all have ended, their
// printed lines follow one another in job order (draws numbered through) and their
// reports are merged into one. The same --seed, --draws and --jobs give the same
// draws and the same report, whatever the machine's load.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace brim {

// The number of processes these options ask for; 1 when the run is not a headless
// --draws audit of at least two draws (scripts, screenshots and --frames run in one).
int AuditJobCount(const Options& options);

// Job 0 keeps the seed itself (so --jobs 1 and one job of many agree); every other
// job's seed is a mix of the seed and the job's index.
int32_t DerivedSeed(int32_t seed, int job);
// The draws of each job: as equal as they can be, the first jobs taking the rest.
std::vector<int> SplitDraws(int draws, int jobs);
// "draw N: ..." becomes "draw N+offset: ..."; any other line is returned unchanged.
std::string RenumberDrawLine(const std::string& line, int offset);

// This process's own executable (/proc/self/exe), or argv0 when that cannot be read.
std::string SelfExecutablePath(const char* argv0);

// Runs the audit with `jobs` processes of `executable`; `arguments` is the command line
// the audit was given (without the program name). The exit status: 0 when every job
// ended well and the report (if asked for) was written, 1 otherwise (with the reason on
// `err`).
int RunAuditJobs(const Options& options, int jobs, const std::string& executable,
                 const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace brim
