/*
 * Splits a headless audit over child processes of the same program, or over shard runs started
 * separately, and joins the results into one report. RunAuditJobs takes each child's seed from
 * DerivedSeed and its share from SplitDraws, starts them all, waits, then merges reports and
 * printed lines in job order. ApplyShard puts the same seed and share into a single run's options,
 * and MergeShardReports later checks and merges the reports of such runs. Both routes rest on the
 * same two helpers, so a change to either helper changes both and makes older shard reports
 * disagree with newer ones.
 */
#include "app/AuditJobs.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/DataDir.h"
#include "app/FairnessReport.h"
#include "platform/AtomicFile.h"

namespace brim {

namespace fs = std::filesystem;

namespace {

// A pid of -1 marks a job that was never started. The status is the raw value from waitpid, to be
// read with the WIFEXITED macros.
struct Job {
  int32_t seed = 0;
  int draws = 0;
  fs::path dir;
  pid_t pid = -1;
  int status = -1;
};

// A file that cannot be opened gives ok false. An empty file gives an empty string with ok true,
// because the insertion that finds nothing marks the text stream as failed and not the input.
std::string ReadFile(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  ok = static_cast<bool>(in) || in.eof();
  return text.str();
}

// Starts one job; its standard output goes to a file in its folder, its log lines
// (standard error) stay with ours, so a long audit shows its warnings as they come.
pid_t Start(const std::string& exe, const std::vector<std::string>& args, const fs::path& outFile) {
  // The pointer list is built before the fork, so the child allocates no memory before execv. It
  // points into args, which must stay unchanged until then, and execv needs the closing null.
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;  // the parent, or -1
  const int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int none = open("/dev/null", O_RDONLY);
  // The child leaves with _exit, so it neither runs the parent's exit handlers nor flushes output
  // buffers copied from the parent. Codes 126 and 127 reach RunAuditJobs as an ordinary non-zero
  // exit.
  if (out < 0 || none < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(none, STDIN_FILENO) < 0)
    _exit(126);
  // Standard output and input now hold their own copies, so the first descriptors are closed and
  // not passed on to the new program.
  close(out);
  close(none);
  execv(exe.c_str(), argv.data());
  _exit(127);
}

}  // namespace

std::string SelfExecutablePath(const char* argv0) {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? std::string(argv0 ? argv0 : "brimvale") : self.string();
}

int AuditJobCount(const Options& options) {
  // A missing --draws counts as one draw, which the next test sends to a single process.
  const int draws = options.draws ? *options.draws : 1;
  if (!options.headless || draws < 2 || options.frames || !options.script.empty() ||
      !options.screenshot.empty())
    return 1;
  // Unasked, an audit (a run that writes a report) takes every core; a run without one
  // plays in this process, so its saved sets land in its own data folder.
  const int asked = options.jobs ? *options.jobs
                    : options.report.empty()
                        ? 1
                        : static_cast<int>(std::thread::hardware_concurrency());
  // hardware_concurrency may return 0, which the clamp lifts to 1. The upper bound keeps a job
  // from having nothing to play: 3 draws on 8 cores give 3 jobs. Draws is at least 2 here, so the
  // bounds are in order.
  return std::clamp(asked, 1, draws);
}

// The result depends on nothing but the arguments, so a shard run and the later merge reach the
// same seed independently. The seed goes through uint32_t before it is widened, so a negative one
// fills only the upper half and leaves the job index intact in the lower.
int32_t DerivedSeed(int32_t seed, int job) {
  if (job == 0) return seed;
  // SplitMix64 of the seed and the job's index; 31 bits, so the seed is never negative.
  uint64_t z =
      (static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 32 | static_cast<uint32_t>(job)) +
      0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<int32_t>(z & 0x7FFFFFFF);
}

std::vector<int> SplitDraws(int draws, int jobs) {
  std::vector<int> split;
  if (jobs < 1) return split;
  // With 10 draws and 4 jobs the quotient is 2 and the remainder 2, giving 3, 3, 2, 2. When there
  // are fewer draws than jobs the last shares are 0: 2 draws over 3 jobs give 1, 1, 0.
  for (int k = 0; k < jobs; ++k) split.push_back(draws / jobs + (k < draws % jobs ? 1 : 0));
  return split;
}

bool ApplyShard(Options& options, std::string& error) {
  if (!options.shard) return true;
  ShardChoice& shard = *options.shard;
  // A missing --draws becomes 0 here, so the test for draws below 1 refuses it together with the
  // other unsuitable options.
  const int draws = options.draws ? *options.draws : 0;
  if (!options.headless || !options.seed || draws < 1 || options.frames ||
      !options.script.empty() || !options.screenshot.empty() ||
      (options.jobs && *options.jobs > 1)) {
    error =
        "--shard needs a headless audit: --headless, --seed and --draws, without --jobs, --frames, "
        "--script "
        "or --screenshot";
    return false;
  }
  // This keeps every shard's share at one draw or more.
  if (draws < shard.count) {
    error = "--shard " + std::to_string(shard.index) + "/" + std::to_string(shard.count) +
            " needs at least " + std::to_string(shard.count) + " draws to share, not " +
            std::to_string(draws);
    return false;
  }
  // The audit's own seed and draws are saved before the options are overwritten with this shard's.
  // A second call would take the shard's values for the audit's, so this must run once. For 10
  // draws and shard 2/4, options.draws becomes 2. The index must already lie between 0 and count -
  // 1, as it selects the share.
  shard.auditSeed = *options.seed;
  shard.auditDraws = draws;
  options.seed = DerivedSeed(shard.auditSeed, shard.index);
  options.draws = SplitDraws(draws, shard.count)[static_cast<size_t>(shard.index)];
  // One job makes AuditJobCount return 1, so the shard's share is not split again.
  options.jobs = 1;
  return true;
}

int MergeShardReports(const std::vector<std::string>& files, const std::string& report,
                      std::ostream& err) {
  if (report.empty()) {
    err << "brimvale: --merge-reports needs --report FILE for the merged report\n";
    return 1;
  }
  // The file name is kept beside the parsed report so that later messages can name both sides of a
  // conflict.
  struct Shard {
    AuditShard shard;
    FairnessReport report;
    ReportRun run;
    std::string file;
  };
  std::vector<Shard> shards;
  for (const std::string& file : files) {
    bool read = false;
    const std::string json = ReadFile(file, read);
    ReportRun run;
    std::string why = "it cannot be read";
    auto r = read ? FairnessReport::FromJson(json, run, why) : std::nullopt;
    if (!r) {
      err << "brimvale: " << file << " is not a report: " << why << "\n";
      return 1;
    }
    if (!run.shard) {
      err << "brimvale: " << file << " is not the report of a --shard run\n";
      return 1;
    }
    const AuditShard& s = *run.shard;
    // The first report read sets the audit that all the following ones must match in count, seed
    // and draws.
    if (!shards.empty()) {
      const AuditShard& first = shards.front().shard;
      if (s.count != first.count || s.seed != first.seed || s.draws != first.draws) {
        err << "brimvale: " << file << " is shard " << s.index << "/" << s.count
            << " of the audit of " << s.draws << " draws from seed " << s.seed
            << ", not of the audit of " << shards.front().file << " (" << first.draws
            << " draws from seed " << first.seed << " in " << first.count << " shards)\n";
        return 1;
      }
    }
    for (const Shard& other : shards)
      if (other.shard.index == s.index) {
        err << "brimvale: " << file << " and " << other.file << " are both shard " << s.index
            << "\n";
        return 1;
      }
    // An index at or beyond the count gets a share of -1, which no draw count matches, so it is
    // refused here and never used to index the split.
    const int share = s.index < s.count && s.count <= s.draws
                          ? SplitDraws(s.draws, s.count)[static_cast<size_t>(s.index)]
                          : -1;
    if (r->draws() != share) {
      err << "brimvale: " << file << " (shard " << s.index << "/" << s.count << ") holds "
          << r->draws() << " draws, not its share of " << share << "\n";
      return 1;
    }
    shards.push_back({s, std::move(*r), run, file});
  }
  if (shards.empty()) return 1;
  const int count = shards.front().shard.count;
  // Duplicates and indexes beyond the count were refused above, so having as many shards as the
  // count means that each one is present.
  if (static_cast<int>(shards.size()) != count) {
    std::string missing;
    // With a count of 4 and only shards 0 and 2 given, the list reads "1, 3".
    for (int k = 0; k < count; ++k)
      if (std::none_of(shards.begin(), shards.end(),
                       [k](const Shard& s) { return s.shard.index == k; }))
        missing += (missing.empty() ? "" : ", ") + std::to_string(k);
    err << "brimvale: the merge needs all " << count << " shards; missing: " << missing << "\n";
    return 1;
  }
  // In the jobs' order, as --jobs N merges them.
  std::sort(shards.begin(), shards.end(),
            [](const Shard& a, const Shard& b) { return a.shard.index < b.shard.index; });
  FairnessReport merged;
  ReportRun run;
  // The job list is optional and has to be created before entries can be pushed into it.
  run.jobs.emplace();
  for (const Shard& s : shards) {
    merged.Merge(s.report);
    run.gameSeconds += s.run.gameSeconds;
    run.wallSeconds = std::max(run.wallSeconds, s.run.wallSeconds);  // the shards ran side by side
    // The seed is worked out again from the audit's seed and the shard's index, in the same way as
    // ApplyShard set it.
    run.jobs->push_back(
        {DerivedSeed(s.shard.seed, s.shard.index), s.report.draws(), s.run.wallSeconds});
  }
  // Written whole or not at all, as every report.
  AtomicFile file(report);
  std::string why;
  // The output is opened only after every check has passed, so a refused set of shards does not
  // touch an existing report.
  if (!file.Open(&why)) {
    err << "brimvale: cannot write the report " << report << ": " << why << "\n";
    return 1;
  }
  merged.WriteJson(file.Out(), run);
  if (!file.Commit(&why)) {
    err << "brimvale: cannot write the report " << report << ": " << why << "\n";
    return 1;
  }
  return 0;
}

std::string RenumberDrawLine(const std::string& line, int offset) {
  constexpr size_t kPrefix = 5;  // "draw "
  if (line.compare(0, kPrefix, "draw ") != 0) return line;
  size_t end = kPrefix;
  while (end < line.size() && end < kPrefix + 9 && line[end] >= '0' && line[end] <= '9') ++end;
  // At least one digit and then a colon are required. The scan stops after nine digits, so a
  // longer number meets a digit here and the line is returned as it was; nine digits also fit any
  // long. With offset 250, "draw 3: 1 2" becomes "draw 253: 1 2".
  if (end == kPrefix || end >= line.size() || line[end] != ':') return line;
  const long number = std::strtol(line.c_str() + kPrefix, nullptr, 10);
  return "draw " + std::to_string(number + offset) + line.substr(end);
}

int RunAuditJobs(const Options& options, int jobs, const std::string& executable,
                 const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err) {
  const auto wallStart = std::chrono::steady_clock::now();
  // Without --seed the clock in milliseconds, cut to 32 bits, supplies one. The job seeds derived
  // from it go into the report and the failure messages.
  const int32_t seed =
      options.seed ? *options.seed
                   : static_cast<int32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                              std::chrono::system_clock::now().time_since_epoch())
                                              .count());
  // The report is opened before any job starts (an unwritable path fails at once) and
  // replaces the old file whole only at the end.
  std::unique_ptr<AtomicFile> reportFile;
  if (!options.report.empty()) {
    // A report path that names one of the program's own data files is refused. When the data paths
    // cannot be resolved the check is skipped and the run goes on to open the report.
    DataPaths paths;
    std::string why;
    if (ResolveDataPaths(options.dataDir, paths, why)) {
      if (const std::string own = OwnFileNamed(options.report, paths); !own.empty()) {
        err << "brimvale: --report " << options.report << " names " << own
            << "; choose another file\n";
        return 2;
      }
    }
    reportFile = std::make_unique<AtomicFile>(options.report);
    if (!reportFile->Open(&why)) {
      err << "brimvale: cannot write the report " << options.report << ": " << why << "\n";
      return 2;
    }
  }
  std::string pattern = (fs::temp_directory_path() / "brimvale-audit-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    err << "brimvale: cannot make a temporary folder for the audit\n";
    return 1;
  }
  const fs::path root = pattern;
  // The temporary folder is removed on every return below. The error_code form keeps the
  // destructor from throwing.
  struct Cleanup {
    fs::path dir;
    ~Cleanup() {
      std::error_code ec;
      fs::remove_all(dir, ec);
    }
  } cleanup{root};

  const std::vector<int> split = SplitDraws(options.draws ? *options.draws : 1, jobs);
  std::vector<Job> all(split.size());
  for (size_t k = 0; k < all.size(); ++k) {
    Job& job = all[k];
    job.seed = DerivedSeed(seed, static_cast<int>(k));
    job.draws = split[k];
    job.dir = root / ("job-" + std::to_string(k));
    std::error_code ec;
    fs::create_directories(job.dir, ec);
    // The parser keeps the last value of an option, so these override the audit's own.
    std::vector<std::string> args{executable};
    args.insert(args.end(), arguments.begin(), arguments.end());
    // The child's --jobs 1 matters most: without it a child given the audit's own arguments could
    // split its share into further processes.
    for (const std::string& a :
         {std::string("--headless"), std::string("--jobs"), std::string("1"), std::string("--seed"),
          std::to_string(job.seed), std::string("--draws"), std::to_string(job.draws),
          std::string("--report"), (job.dir / "report.json").string(), std::string("--data-dir"),
          job.dir.string(), std::string("--results-url"), std::string("none")})
      args.push_back(a);
    // A job whose folder could not be made is treated like a failed fork. The loop carries on, so
    // the other jobs still run.
    job.pid = ec ? -1 : Start(executable, args, job.dir / "out.txt");
    if (job.pid < 0) err << "brimvale: cannot start audit job " << k << "\n";
  }
  // Jobs that never started must be skipped, because waitpid with -1 would wait for any child and
  // take another job's status.
  for (Job& job : all)
    if (job.pid > 0) waitpid(job.pid, &job.status, 0);

  FairnessReport merged;
  ReportRun run;
  run.jobs.emplace();
  int offset = 0;
  bool ok = true;
  int reportsRead = 0;
  for (size_t k = 0; k < all.size(); ++k) {
    const Job& job = all[k];
    const std::string which = "audit job " + std::to_string(k) + " (--seed " +
                              std::to_string(job.seed) + " --draws " + std::to_string(job.draws) +
                              ")";
    // A job that ended badly (a machine that stalled) may still have written the
    // report of the draws it played: those count, and the audit still fails.
    if (job.pid < 0 || !WIFEXITED(job.status) || WEXITSTATUS(job.status) != 0) {
      err << "brimvale: " << which << " failed\n";
      ok = false;
      // Only a job without a report is skipped; its printed lines go to err in the later loop.
      if (job.pid < 0 || !fs::exists(job.dir / "report.json")) continue;
    }
    bool read = false;
    const std::string json = ReadFile(job.dir / "report.json", read);
    ReportRun jobRun;
    std::string why;
    const auto report = read ? FairnessReport::FromJson(json, jobRun, why) : std::nullopt;
    if (!report) {
      err << "brimvale: " << which << " left no report it can read: " << (read ? why : "missing")
          << "\n";
      ok = false;
      continue;
    }
    merged.Merge(*report);
    ++reportsRead;
    run.gameSeconds += jobRun.gameSeconds;
    run.jobs->push_back({job.seed, report->draws(), jobRun.wallSeconds});
    std::ifstream lines(job.dir / "out.txt");
    for (std::string line; std::getline(lines, line);)
      out << RenumberDrawLine(line, offset) << "\n";
    // The offset grows by the draws actually reported, not by the planned share, so the numbering
    // has no gap after a job that stopped early. If job 0 reports 3 draws, job 1's "draw 1:" is
    // printed as "draw 4:".
    offset += report->draws();
  }
  // The lines of jobs that left no report (the others' were printed above).
  for (size_t k = 0; k < all.size(); ++k) {
    const Job& job = all[k];
    if (job.pid < 0 || fs::exists(job.dir / "report.json")) continue;
    std::ifstream lines(job.dir / "out.txt");
    for (std::string line; std::getline(lines, line);)
      err << "audit job " << k << ": " << line << "\n";
  }
  out.flush();

  // This is the time of the whole run, from before the jobs were started until their output was
  // merged, and not the longest job's time.
  run.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // One readable report is enough to write the merged file; ok still turns the exit status to 1 if
  // another job failed.
  if (reportFile && reportsRead > 0) {
    merged.WriteJson(reportFile->Out(), run);
    std::string why;
    if (!reportFile->Commit(&why)) {
      err << "brimvale: cannot write the report " << options.report << ": " << why << "\n";
      return 1;
    }
  } else if (reportFile) {
    err << "brimvale: no job left a report; none written\n";
    return 1;
  }
  return ok ? 0 : 1;
}

}  // namespace brim
