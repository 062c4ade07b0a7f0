/*
 * Runs at most one fetch at a time, with request_ as the running one and nextAt_ as the time of
 * the next. SetUrl makes a fetch due, Tick starts it or polls it, and Finish waits for it instead
 * of polling. Both pass a finished request to Take, which sets the next due time and reports. Take
 * leaves checking and storing to Keep, whose empty result means success and whose text is the
 * reason for a refusal.
 */
#include "services/ResultsUpdater.h"

#include <filesystem>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/net/Http.h"
#include "state/DrawHistory.h"

namespace brim {

ResultsUpdater::ResultsUpdater(HttpClient* http, DrawHistory& history, std::string dataDir,
                               std::function<void()> dataDirWritten)
    : http_(http),
      history_(history),
      dataDir_(std::move(dataDir)),
      dataDirWritten_(std::move(dataDirWritten)) {}

ResultsUpdater::~ResultsUpdater() = default;

void ResultsUpdater::SetUrl(const std::string& url) {
  url_ = url;
  enabled_ = http_ && !dataDir_.empty() && !url.empty() && url != "none";
  // Makes a fetch due at the next Tick, whatever wait was left. A request already in flight is not
  // touched, and its outcome sets nextAt_ again.
  nextAt_ = now_;
}

void ResultsUpdater::Report(const std::string& line) {
  if (onReport)
    onReport(line);
  else
    Log::Info(line);
}

void ResultsUpdater::Refused(const std::string& why) { Report("results: refused: " + why); }

void ResultsUpdater::Tick(double unscaledSeconds) {
  now_ = unscaledSeconds;
  if (request_) {
    if (request_->Done()) Take();
    return;
  }
  if (!enabled_ || now_ < nextAt_) return;
  if (const std::string why = FetchUrlRefusal(url_); !why.empty()) {
    Refused(why + " (" + url_ + ")");
    enabled_ = false;  // the setting does not change while the game runs
    return;
  }
  HttpGet get;
  get.url = url_;
  get.timeoutSeconds = kFetchTimeoutSeconds;
  request_ = http_->Get(get);
  // A request can be done as soon as it is returned; its outcome is then taken in this same tick.
  if (request_->Done()) Take();
}

void ResultsUpdater::Finish(double wallSeconds) {
  if (!request_) return;
  if (request_->Wait(wallSeconds)) {
    Take();
    return;
  }
  request_->Cancel();
  request_.reset();
  nextAt_ = now_ + kRetrySeconds;
  Refused("timed out");
}

void ResultsUpdater::Take() {
  // Moving the request out empties request_ first, so inFlight() is already false when the
  // callbacks below run and each return leaves room for the next fetch.
  const std::unique_ptr<HttpRequest> done = std::move(request_);
  const HttpResponse& r = done->Response();
  if (r.outcome != HttpResponse::Outcome::Ok) {
    nextAt_ = now_ + kRetrySeconds;
    Refused(r.error.empty() ? "no answer" : r.error);
    return;
  }
  // Read before Keep, which may append to the history; the difference afterwards names the new
  // rounds. With 1251 before and 1253 after, before + 1 gives the range 1252-1253.
  const int32_t before = history_.newestRound();
  if (const std::string why = Keep(r.body); !why.empty()) {
    nextAt_ = now_ + kRetrySeconds;
    Refused(why);
    return;
  }
  nextAt_ = now_ + kIntervalSeconds;
  const int32_t newest = history_.newestRound();
  if (newest == before) {
    Report("results: up to date (newest " + std::to_string(newest) + ")");
    return;
  }
  const std::string rounds =
      newest == before + 1 ? "round " + std::to_string(newest)
                           : "rounds " + std::to_string(before + 1) + "-" + std::to_string(newest);
  Report("results: added " + rounds + " (newest " + std::to_string(newest) + ")");
  if (onRoundsAdded) onRoundsAdded(before + 1, newest);
}

std::string ResultsUpdater::Keep(const std::string& body) {
  const FeedRows rows = ReadFeed(body);
  if (!rows.refusal.empty()) return rows.refusal;
  const FeedCheck check = CheckFeed(rows.rows, history_);
  if (!check.refusal.empty()) return check.refusal;
  // Nothing new counts as success: no file is written, and Take finds the newest round unchanged.
  if (check.added.empty()) return "";
  // The file first: the rounds count as known only once they are kept.
  std::vector<PastDraw> kept = history_.Fetched();
  kept.insert(kept.end(), check.added.begin(), check.added.end());
  std::string error;
  if (!WriteFileAtomically(std::filesystem::path(dataDir_) / kKeptResultsFile, FormatResults(kept),
                           &error))
    return "cannot keep the new rounds: " + error;
  // Called before Append, so the callback finds the new file in place while the history still
  // lacks the new rounds.
  if (dataDirWritten_) dataDirWritten_();
  history_.Append(check.added);
  return "";
}

}  // namespace brim
