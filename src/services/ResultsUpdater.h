// ResultsUpdater: keeps the past draws up to date from the results feed. It fetches the
// feed at start-up and then every few hours of the run (beside the frame: the fetch runs
// on the HTTP backend's thread or in the page), checks what arrived whole against the
// known draws (CheckFeed), writes the new rounds to <data dir>/results.csv atomically and
// only then merges them into the history every screen reads. Each fetch ends in one
// report line:
//   results: added rounds 1252-1253 (newest 1253)    ("added round 1252" for one)
//   results: up to date (newest 1253)
//   results: refused: REASON
// An address the fetch rule refuses (plain http to a host that is not this machine) is
// refused once, without a request, and not tried again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace brim {

class DrawHistory;
class HttpClient;
class HttpRequest;

class ResultsUpdater {
 public:
  static constexpr double kIntervalSeconds = 4 * 3600.0;  // between fetches that arrived
  static constexpr double kRetrySeconds = 30 * 60.0;      // after a fetch that failed
  static constexpr double kFetchTimeoutSeconds = 30.0;

  // `http` (may be null: nothing is fetched) and `history` outlive this object. The
  // rounds are kept in `dataDir` (empty: nowhere, and nothing is fetched);
  // `dataDirWritten` (may be null) is called after each file written there.
  ResultsUpdater(HttpClient* http, DrawHistory& history, std::string dataDir,
                 std::function<void()> dataDirWritten = nullptr);
  ~ResultsUpdater();

  // The feed's address; empty or "none" switches the fetching off.
  void SetUrl(const std::string& url);
  bool enabled() const { return enabled_; }

  // At every frame start with the run's unscaled seconds: starts a fetch when one is
  // due and takes the outcome of a finished one.
  void Tick(double unscaledSeconds);
  bool inFlight() const { return request_ != nullptr; }
  // Waits at most `wallSeconds` for a fetch in flight and takes its outcome; one still
  // running then is cancelled and reported as timed out.
  void Finish(double wallSeconds);

  std::function<void(const std::string& line)> onReport;           // every report line
  std::function<void(int32_t first, int32_t last)> onRoundsAdded;  // after a merge

 private:
  void Take();
  void Report(const std::string& line);
  void Refused(const std::string& why);
  // Checks and keeps a feed's text; the refusal when it may not be kept.
  std::string Keep(const std::string& body);

  HttpClient* http_;
  DrawHistory& history_;
  std::string dataDir_;
  std::function<void()> dataDirWritten_;
  std::string url_;
  bool enabled_ = false;
  double nextAt_ = 0.0;  // unscaled seconds of the next fetch
  double now_ = 0.0;
  std::unique_ptr<HttpRequest> request_;
};

}  // namespace brim
