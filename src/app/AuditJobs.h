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

// --shard I/N: gives the run job I's seed and share of the draws, as --jobs N would
// (the audit's seed and draws stay in options.shard for the report). False with the
// reason when the run is not a headless --draws audit from a --seed that N jobs can
// share (at least N draws, no --jobs beyond 1, no --frames, --script or --screenshot).
bool ApplyShard(Options& options, std::string& error);

// --merge-reports: reads the reports of the N shards of one audit (in any order) and
// writes to `report` the report that --jobs N gives for it: the same draws, counts,
// statistics and jobs (only the timings differ: the wall time is the longest shard's).
// 0 when written; 1 with the reason on `err` when a report cannot be read, is not a
// shard's, belongs to another audit, holds fewer draws than its share, or a shard is
// missing or given twice.
int MergeShardReports(const std::vector<std::string>& files, const std::string& report,
                      std::ostream& err);

// This process's own executable (/proc/self/exe), or argv0 when that cannot be read.
std::string SelfExecutablePath(const char* argv0);

// Runs the audit with `jobs` processes of `executable`; `arguments` is the command line
// the audit was given (without the program name). The exit status: 0 when every job
// ended well and the report (if asked for) was written, 1 otherwise (with the reason on
// `err`).
int RunAuditJobs(const Options& options, int jobs, const std::string& executable,
                 const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace brim
