#include "app/FairnessReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace brim {

namespace {
// Regularised upper incomplete gamma Q(a, x), by series below a + 1 and a continued
// fraction above it.
double GammaQ(double a, double x) {
  if (x <= 0.0) return 1.0;
  const double lnPrefix = -x + a * std::log(x) - std::lgamma(a);
  if (x < a + 1.0) {
    double term = 1.0 / a, sum = term;
    for (int n = 1; n < 1000; ++n) {
      term *= x / (a + n);
      sum += term;
      if (std::fabs(term) < std::fabs(sum) * 1e-15) break;
    }
    return 1.0 - sum * std::exp(lnPrefix);
  }
  const double tiny = 1e-300;
  double b = x + 1.0 - a, c = 1.0 / tiny, d = 1.0 / b, h = d;
  for (int i = 1; i < 1000; ++i) {
    const double an = -i * (i - a);
    b += 2.0;
    d = an * d + b;
    if (std::fabs(d) < tiny) d = tiny;
    c = b + an / c;
    if (std::fabs(c) < tiny) c = tiny;
    d = 1.0 / d;
    const double delta = d * c;
    h *= delta;
    if (std::fabs(delta - 1.0) < 1e-15) break;
  }
  return std::exp(lnPrefix) * h;
}

double Pearson(const std::array<int, 45>& counts, double total) {
  if (total <= 0) return 0.0;
  const double expected = total / 45.0;
  double chi2 = 0.0;
  for (int c : counts) chi2 += (c - expected) * (c - expected) / expected;
  return chi2;
}

template <class T>
void JsonArray(std::ostringstream& out, const T& values) {
  out << "[";
  for (size_t i = 0; i < values.size(); ++i) out << (i ? ", " : "") << values[i];
  out << "]";
}
}  // namespace

double ChiSquareSurvival(double x, int k) { return GammaQ(k / 2.0, x / 2.0); }

void FairnessReport::Add(const DrawRecord& draw) {
  draws_.push_back(draw);
  for (int n : draw.mainNumbers)
    if (n >= 1 && n <= 45) ++counts_[static_cast<size_t>(n - 1)];
  if (draw.mainNumbers[0] >= 1 && draw.mainNumbers[0] <= 45)
    ++firstBall_[static_cast<size_t>(draw.mainNumbers[0] - 1)];
}

double FairnessReport::Chi2() const { return Pearson(counts_, 6.0 * draws()) * 44.0 / 39.0; }

double FairnessReport::PValue() const { return draws() ? ChiSquareSurvival(Chi2(), 44) : 1.0; }

double FairnessReport::FirstBallPValue() const {
  return draws() ? ChiSquareSurvival(Pearson(firstBall_, draws()), 44) : 1.0;
}

double FairnessReport::DurationQuantile(double q) const {
  if (draws_.empty()) return 0.0;
  std::vector<double> d;
  for (const auto& r : draws_) d.push_back(r.gameSeconds);
  std::sort(d.begin(), d.end());
  const size_t rank = static_cast<size_t>(std::ceil(std::clamp(q, 0.0, 1.0) * static_cast<double>(d.size())));
  return d[rank == 0 ? 0 : rank - 1];
}

std::string FairnessReport::ToJson(double wallSeconds, double gameSeconds) const {
  std::ostringstream out;
  out.precision(6);
  out << "{\"draws\": " << draws() << ", \"counts\": ";
  JsonArray(out, counts_);
  out << ", \"first_ball_counts\": ";
  JsonArray(out, firstBall_);
  out << ", \"chi2\": " << Chi2() << ", \"p_value\": " << PValue()
      << ", \"first_ball_p_value\": " << FirstBallPValue() << ", \"duration_game_s\": {\"median\": "
      << DurationQuantile(0.5) << ", \"p95\": " << DurationQuantile(0.95) << ", \"max\": "
      << DurationQuantile(1.0) << "}, \"faults\": " << faults_ << ", \"wall_s\": " << wallSeconds
      << ", \"game_s\": " << gameSeconds << ", \"game_s_per_wall_s\": "
      << (wallSeconds > 0 ? gameSeconds / wallSeconds : 0.0) << "}\n";
  return out.str();
}

}  // namespace brim
