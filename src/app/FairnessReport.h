// The statistics of many headless draws, written as the --report JSON: per-number and
// per-position counts with their chi-square tests, the test that the seven positions
// are alike, the pairs of main numbers, the overlap of consecutive draws and the draw
// durations. A report can be read back from its JSON and merged with others, so an
// audit split over several processes gives one report over all its draws.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace brim {

struct DrawRecord {
  std::array<int, 6> mainNumbers{};  // in draw order
  int bonus = 0;
  double gameSeconds = 0.0;  // from the press of start (or retry) to the result panel
};

// One process of an audit as its report lists it: the seed it played, its draws and
// its wall time.
struct AuditJobEntry {
  int32_t seed = 0;
  int draws = 0;
  double wallSeconds = 0.0;
};

// One shard of an audit split across machines (--shard I/N): job `index` of `count` of
// the audit of `draws` draws in all from `seed`.
struct AuditShard {
  int index = 0;
  int count = 1;
  int32_t seed = 0;
  int draws = 0;
  bool operator==(const AuditShard&) const = default;
};

// What a report says of the run beside its draws: its wall-clock and game seconds, the
// jobs of a merged audit, the shard it was.
struct ReportRun {
  double wallSeconds = 0.0;
  double gameSeconds = 0.0;
  std::optional<std::vector<AuditJobEntry>> jobs;
  std::optional<AuditShard> shard;
};

// A statistic compared with chi-square of `df` degrees of freedom; p = P(X >= chi2).
struct ChiSquareTest {
  double chi2 = 0.0;
  int df = 0;
  double p = 1.0;
};

class FairnessReport {
 public:
  static constexpr int kBalls = 45;
  static constexpr int kPositions = 7;  // the six main numbers in draw order, then the bonus

  // Draws whose seven numbers are not seven distinct balls 1-45 are kept for the
  // durations but left out of every statistic (with a log line).
  void Add(const DrawRecord& draw);
  void AddFault() { ++faults_; }
  // The next draw does not follow the previous one in the same machine (another run).
  void StartRun();
  // Appends the other report's draws as runs of their own and adds its faults.
  void Merge(const FairnessReport& other);

  int draws() const { return static_cast<int>(draws_.size()); }
  int validDraws() const { return valid_; }
  int faults() const { return faults_; }
  // The i-th draw as kept: numbers outside 0-255 read back as 0, the duration to the
  // millisecond.
  DrawRecord draw(int i) const;
  const std::array<int, kBalls>& counts() const { return counts_; }
  const std::array<int, kBalls>& firstBallCounts() const { return positions_[0]; }
  const std::array<int, kBalls>& positionCounts(int position) const;
  // How many consecutive draws of a run share k main numbers, k = 0..6.
  const std::array<int, 7>& overlapCounts() const { return overlap_; }

  // The main numbers: Pearson's statistic of the counts, scaled by 44/39 because each
  // draw takes six numbers without replacement; 44 degrees of freedom.
  ChiSquareTest MainNumbers() const;
  // One position (0-5 the main numbers in draw order, 6 the bonus) over 45 cells.
  ChiSquareTest Position(int position) const;
  // The 7 x 45 table of positions and numbers: are the seven positions' distributions
  // one and the same? The contingency statistic, scaled by 44/45 because the seven
  // numbers of a draw are distinct.
  ChiSquareTest PositionsAlike() const;
  // The 990 pairs of main numbers against the counts expected from the sample's own
  // number frequencies (so a single-number bias does not show up again here), scaled by
  // (43 * 42) / (39 * 38) for six numbers without replacement; 945 degrees of freedom.
  ChiSquareTest Pairs() const;
  // The shared main numbers of consecutive draws against the hypergeometric
  // distribution (6 of 45 against 6), the rare top cells pooled.
  ChiSquareTest ConsecutiveOverlap() const;

  // Compatibility with the first reports.
  double Chi2() const { return MainNumbers().chi2; }
  double PValue() const { return MainNumbers().p; }
  double FirstBallPValue() const { return Position(0).p; }
  // Quantile q in [0, 1] of the durations (nearest rank).
  double DurationQuantile(double q) const;

  // The report as JSON (one object; its members are listed in docs/audit.md) with what
  // `run` says of the run: the whole run's real and game seconds, its jobs, its shard.
  std::string ToJson(const ReportRun& run) const;
  std::string ToJson(double wallSeconds, double gameSeconds) const {
    ReportRun run;
    run.wallSeconds = wallSeconds;
    run.gameSeconds = gameSeconds;
    return ToJson(run);
  }
  // The same JSON written straight to `out`, the draws one at a time, so a long audit's
  // report is never held in memory as one text or one document.
  void WriteJson(std::ostream& out, const ReportRun& run) const;
  // Reads a report written by ToJson; nullopt with a reason in `error` for anything else.
  static std::optional<FairnessReport> FromJson(const std::string& json, ReportRun& run,
                                                std::string& error);
  static std::optional<FairnessReport> FromJson(const std::string& json, double& wallSeconds,
                                                double& gameSeconds, std::string& error);

 private:
  // A draw as kept for the list: 12 bytes instead of DrawRecord's 40, in a deque so the
  // list grows by small blocks and never copies itself. Memory over a long headless run
  // stays flat: 10,000 draws hold 120 kB. Durations are kept to the millisecond (a frame
  // is 17 ms), so the list's text reads back exactly.
  struct StoredDraw {
    std::array<std::uint8_t, 7> numbers{};  // the six main numbers in draw order, the bonus
    std::uint32_t gameMillis = 0;
  };
  std::deque<StoredDraw> draws_;
  std::vector<int> runLengths_;  // draws in each run, in order
  std::array<int, kBalls> counts_{};
  std::array<std::array<int, kBalls>, kPositions> positions_{};
  // How often each pair of main numbers came out together (the smaller number first):
  // kept as counts, so the report does not grow with the draws beyond their list.
  std::array<std::array<int, kBalls>, kBalls> together_{};
  std::array<int, 7> overlap_{};
  std::optional<std::array<int, 6>> previous_;  // the last valid draw of this run
  int valid_ = 0;
  int faults_ = 0;
};

// P(X >= x) for X chi-square distributed with k degrees of freedom.
double ChiSquareSurvival(double x, int k);
// P(K = k) for the main numbers two independent fair draws share (hypergeometric).
double OverlapProbability(int k);

}  // namespace brim
