// The statistics of many headless draws: per-number counts, the chi-square test of
// equal frequencies and the draw durations, written as the --report JSON.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace brim {

struct DrawRecord {
  std::array<int, 6> mainNumbers{};  // in draw order
  int bonus = 0;
  std::string rateText;
  double gameSeconds = 0.0;  // from the press of start (or retry) to the result panel
};

class FairnessReport {
 public:
  void Add(const DrawRecord& draw);
  void AddFault() { ++faults_; }

  int draws() const { return static_cast<int>(draws_.size()); }
  int faults() const { return faults_; }
  const std::array<int, 45>& counts() const { return counts_; }
  const std::array<int, 45>& firstBallCounts() const { return firstBall_; }

  // Pearson's statistic of the main-number counts, scaled by 44/39 because each draw
  // takes six numbers without replacement; compared with chi-square of 44 degrees.
  double Chi2() const;
  double PValue() const;
  double FirstBallPValue() const;
  // Quantile q in [0, 1] of the durations (nearest rank).
  double DurationQuantile(double q) const;

  // wallSeconds and gameSeconds: the whole run, in real and in game time.
  std::string ToJson(double wallSeconds, double gameSeconds) const;

 private:
  std::vector<DrawRecord> draws_;
  std::array<int, 45> counts_{};
  std::array<int, 45> firstBall_{};
  int faults_ = 0;
};

// P(X >= x) for X chi-square distributed with k degrees of freedom.
double ChiSquareSurvival(double x, int k);

}  // namespace brim
