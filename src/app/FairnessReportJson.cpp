// Reading a report back from the JSON that FairnessReport::WriteJson writes, with
// nlohmann-json: the members a merge needs, each checked for its kind and range.
// Anything malformed gives a reason, never undefined behaviour.
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "app/FairnessReport.h"

namespace brim {

namespace {

using Json = nlohmann::json;

// A whole number within +-1e9 (the report's counts and lengths).
bool WholeNumber(const Json& v, int& out) {
  // Takes 3 and 3.0 alike, since the value is read as a double whatever its JSON form. On failure
  // out keeps its old value.
  if (!v.is_number()) return false;
  const double x = v.get<double>();
  // The range is checked before the cast because converting a double that does not fit an int is
  // undefined. 1e9 fits a 32-bit int.
  if (!std::isfinite(x) || x != std::floor(x) || std::fabs(x) > 1e9) return false;
  out = static_cast<int>(x);
  return true;
}

// A seed: any 32-bit integer.
bool Seed(const Json& v, int32_t& out) {
  // Stricter than WholeNumber: a seed written as 5.0 is refused.
  if (!v.is_number_integer()) return false;
  const int64_t x = v.get<int64_t>();
  // The value is held in 64 bits first, so 2147483648 is seen to be one too large instead of being
  // narrowed to a negative seed.
  if (x < INT32_MIN || x > INT32_MAX) return false;
  out = static_cast<int32_t>(x);
  return true;
}

bool FiniteMember(const Json& doc, const char* name, double& out, std::string& error) {
  const auto it = doc.find(name);
  if (it == doc.end() || !it->is_number() || !std::isfinite(it->get<double>())) {
    error = std::string("no number \"") + name + "\"";
    return false;
  }
  out = it->get<double>();
  return true;
}

bool ReadJobs(const Json& doc, ReportRun& run, std::string& error) {
  const auto it = doc.find("jobs");
  // The list is optional. Without it run.jobs stays unset, while an empty list sets it to a list
  // of no jobs.
  if (it == doc.end()) return true;
  if (!it->is_array()) {
    error = "\"jobs\" is not a list";
    return false;
  }
  run.jobs.emplace();
  for (const Json& job : *it) {
    AuditJobEntry entry;
    // The order of the tests matters: operator[] on a const object is undefined for a missing key,
    // so each contains comes before its lookup.
    if (!job.is_object() || !job.contains("seed") || !Seed(job["seed"], entry.seed) ||
        !job.contains("draws") || !WholeNumber(job["draws"], entry.draws) || entry.draws < 0 ||
        !FiniteMember(job, "wall_s", entry.wallSeconds, error)) {
      // Replaces the narrower reason FiniteMember may have left in error.
      error = "a job of \"jobs\" is not a seed, a count of draws and a wall time";
      return false;
    }
    run.jobs->push_back(entry);
  }
  return true;
}

bool ReadShard(const Json& doc, ReportRun& run, std::string& error) {
  const auto it = doc.find("shard");
  if (it == doc.end()) return true;
  // Filled apart from run, so that a shard failing the checks below is never stored there.
  AuditShard shard;
  const Json& s = *it;
  const bool ok = s.is_object() && s.contains("index") && WholeNumber(s["index"], shard.index) &&
                  s.contains("count") && WholeNumber(s["count"], shard.count) &&
                  s.contains("seed") && Seed(s["seed"], shard.seed) && s.contains("draws") &&
                  WholeNumber(s["draws"], shard.draws);
  // With a count of 4 the indexes 0 to 3 pass and 4 is refused.
  if (!ok || shard.count < 1 || shard.index < 0 || shard.index >= shard.count || shard.draws < 0) {
    error = "\"shard\" is not an index below a count, a seed and a count of draws";
    return false;
  }
  run.shard = shard;
  return true;
}

}  // namespace

std::optional<FairnessReport> FairnessReport::FromJson(const std::string& json, ReportRun& run,
                                                       std::string& error) {
  Json doc;
  try {
    doc = Json::parse(json);
  } catch (const Json::exception& e) {
    error = e.what();
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  // Clears what an earlier call left in run. From here on a failure can leave run partly filled,
  // so callers should use it only when a report is returned.
  run = ReportRun{};
  double faults = 0.0;
  if (!FiniteMember(doc, "faults", faults, error) ||
      !FiniteMember(doc, "wall_s", run.wallSeconds, error) ||
      !FiniteMember(doc, "game_s", run.gameSeconds, error) || !ReadJobs(doc, run, error) ||
      !ReadShard(doc, run, error))
    return std::nullopt;
  const auto runs = doc.find("runs");
  const auto list = doc.find("draw_list");
  if (runs == doc.end() || !runs->is_array() || list == doc.end() || !list->is_array()) {
    error = "no \"runs\" and \"draw_list\" arrays";
    return std::nullopt;
  }
  FairnessReport report;
  // Position in the flat draw list, carried across runs: lengths 2 and 3 take items 0 to 1, then 2
  // to 4.
  size_t at = 0;
  for (const Json& length : *runs) {
    int n = 0;
    // at never passes the list's size, so the subtraction cannot wrap. With 5 draws and at 2, a
    // length of 4 is refused because 3 remain.
    if (!WholeNumber(length, n) || n < 0 || static_cast<size_t>(n) > list->size() - at) {
      error = "\"runs\" does not match \"draw_list\"";
      return std::nullopt;
    }
    // Called for a length of 0 too, so an empty run still counts as a run.
    report.StartRun();
    for (int i = 0; i < n; ++i, ++at) {
      const Json& item = (*list)[at];
      DrawRecord draw;
      // The size is settled before any item is indexed, and ok stops the later reads at the first
      // bad one.
      bool ok = item.is_array() && item.size() == 8;
      for (size_t k = 0; ok && k < 6; ++k) ok = WholeNumber(item[k], draw.mainNumbers[k]);
      ok = ok && WholeNumber(item[6], draw.bonus) && item[7].is_number() &&
           std::isfinite(item[7].get<double>());
      if (!ok) {
        error = "draw " + std::to_string(at + 1) + " is not six numbers, a bonus and a duration";
        return std::nullopt;
      }
      draw.gameSeconds = item[7].get<double>();
      report.Add(draw);
    }
  }
  // Draws left over after the last run are an error too: lengths adding up to 2 do not fit a list
  // of 3.
  if (at != list->size()) {
    error = "\"runs\" does not match \"draw_list\"";
    return std::nullopt;
  }
  if (faults < 0 || faults > 1e9 || faults != std::floor(faults)) {
    error = "bad \"faults\"";
    return std::nullopt;
  }
  report.faults_ = static_cast<int>(faults);
  return report;
}

std::optional<FairnessReport> FairnessReport::FromJson(const std::string& json, double& wallSeconds,
                                                       double& gameSeconds, std::string& error) {
  ReportRun run;
  // Wraps the fuller overload and drops its jobs and shard. The two times are written only on
  // success, so the caller's values survive a failure.
  auto report = FromJson(json, run, error);
  if (report) {
    wallSeconds = run.wallSeconds;
    gameSeconds = run.gameSeconds;
  }
  return report;
}

}  // namespace brim
