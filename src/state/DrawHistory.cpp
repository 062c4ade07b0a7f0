/*
 * Builds the ascending list of past draws from two layers and derives figures from it. Loading
 * reads the shipped table row by row, drops rows that fail, then reads the kept results file and
 * appends its new rounds only if the whole file passes. Text goes through ReadFeed for syntax,
 * then CheckFeed for agreement with the draws already held, so the shipped layer must be set
 * first. Lookup, date estimates and the newest-draw windows rely on ascending rounds. Both parsing
 * stages report failure as a non-empty reason string.
 */
#include "state/DrawHistory.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "platform/AtomicFile.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "state/CSVReader.h"
#include "state/DrawRules.h"

namespace brim {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Counting years from March puts the leap day at the end of the year, so month lengths before it
  // never depend on leap years.
  y -= m <= 2;
  // The adjustment for negative years makes the division round down, which keeps `yoe` within
  // 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years, and 719468 shifts the origin from 0000-03-01 to
  // 1970-01-01. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388
  // + 135080 - 719468 gives 0.
  return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, using the same March-based years and 400-year eras; the two must keep
// the same offset or estimated dates shift.
std::string CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // Removing the leap days accumulated so far before dividing by 365 keeps the last day of a leap
  // year from spilling into the next one. Day 0 has doe 135080: (135080 - 92 + 3 - 0) / 365 gives
  // year 369 of the era.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // `mp` counts months from March as 0, so 10 and 11 are January and February, which belong to the
  // next civil year; that is why `y` gains one for m <= 2.
  const int64_t mp = (5 * doy + 2) / 153;
  const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  const int64_t y = yoe + era * 400 + (m <= 2);
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04lld-%02d-%02d", static_cast<long long>(y), m, d);
  return buf;
}

// The day number of a real calendar date written YYYY-MM-DD.
std::optional<int64_t> ParseDate(std::string_view s) {
  // Length and dashes are checked first so that the fixed positions read below exist. Single-digit
  // months or days without a leading zero are refused.
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  for (size_t i = 0; i < s.size(); ++i)
    if (i != 4 && i != 7 && (s[i] < '0' || s[i] > '9')) return std::nullopt;
  const int y = (s[0] - '0') * 1000 + (s[1] - '0') * 100 + (s[2] - '0') * 10 + (s[3] - '0');
  const int m = (s[5] - '0') * 10 + (s[6] - '0');
  const int d = (s[8] - '0') * 10 + (s[9] - '0');
  if (m < 1 || m > 12 || d < 1) return std::nullopt;
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  // The month was range-checked above, so the table index is valid. 2024-02-29 passes because 2024
  // is a leap year; 2023-02-29 is refused.
  if (d > kDays[m - 1] + (m == 2 && leap ? 1 : 0)) return std::nullopt;
  return DaysFromCivil(y, m, d);
}

// A plain decimal number of at most nine digits.
std::optional<int32_t> ParseNumber(std::string_view s) {
  // Nine digits reach at most 999999999, which fits int32_t, so the loop cannot overflow. Signs,
  // spaces and an empty field are refused, while leading zeros are accepted: "007" gives 7.
  if (s.empty() || s.size() > 9) return std::nullopt;
  int32_t v = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Makes a refused field fit for a one-line message: at most 40 bytes are shown, and bytes outside
// printable ASCII become \xNN. The cast to unsigned char matters where char is signed, since bytes
// from 0x80 up would otherwise be negative.
std::string Quoted(std::string_view s) {
  std::string out = "\"";
  for (const char c : s.substr(0, 40)) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u >= 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\x%02x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out + (s.size() > 40 ? "...\"" : "\"");
}

// The six main numbers as a set and the bonus: the same draw whatever the order of its
// main numbers in a table.
bool SameNumbers(const std::array<int32_t, 7>& a, const std::array<int32_t, 7>& b) {
  // Sorting copies leaves the callers' table order intact. The bonus stays outside the sort, so 1
  // 2 3 4 5 6 + 7 and 1 2 3 4 5 7 + 6 are different draws.
  std::array<int32_t, 6> x{}, y{};
  std::copy(a.begin(), a.begin() + 6, x.begin());
  std::copy(b.begin(), b.begin() + 6, y.begin());
  std::sort(x.begin(), x.end());
  std::sort(y.begin(), y.end());
  return x == y && a[6] == b[6];
}

std::string NumbersText(const std::array<int32_t, 7>& n) {
  std::string s;
  for (size_t i = 0; i < 6; ++i) s += (i ? " " : "") + std::to_string(n[i]);
  return s + " + " + std::to_string(n[6]);
}

}  // namespace

// The object is built at the first call and lives until the program ends, so callers may hold the
// reference.
DrawHistory& DrawHistory::Shared() {
  static DrawHistory history;
  return history;
}

void DrawHistory::SetShipped(std::vector<PastDraw> shipped) {
  // The sort must be stable: rows of the same round keep their given order, and the loop below
  // then keeps the first of them.
  std::stable_sort(shipped.begin(), shipped.end(),
                   [](const PastDraw& a, const PastDraw& b) { return a.round < b.round; });
  draws_.clear();
  for (PastDraw& d : shipped)
    if (draws_.empty() || draws_.back().round != d.round) draws_.push_back(std::move(d));
  // Read after `draws_` is filled, since newestRound looks at its last entry; an empty table gives
  // 0. This value is the border Fetched uses between shipped and fetched rounds.
  shippedNewest_ = newestRound();
  ++version_;
}

void DrawHistory::Reset(std::vector<PastDraw> draws, int32_t shippedNewest) {
  // The list is taken as given, neither sorted nor checked, so the caller must supply ascending
  // distinct rounds for the binary search in Find to work.
  draws_ = std::move(draws);
  shippedNewest_ = shippedNewest;
  ++version_;
}

void DrawHistory::Append(const std::vector<PastDraw>& newer) {
  if (newer.empty()) return;
  // newestRound is evaluated again for each entry, so a round already held, or repeated within
  // `newer`, is skipped. `shippedNewest_` stays as it was, which is what makes these rounds count
  // as fetched. Growing the vector can invalidate pointers obtained from Find or Newest.
  for (const PastDraw& d : newer)
    if (d.round > newestRound()) draws_.push_back(d);
  ++version_;
}

const PastDraw* DrawHistory::Find(int32_t round) const {
  // Binary search for the first round not below the wanted one; that entry may be a later round
  // when the wanted one is absent, hence the equality test. The pointer refers into `draws_` and
  // holds only until the list changes.
  const auto it = std::lower_bound(draws_.begin(), draws_.end(), round,
                                   [](const PastDraw& d, int32_t r) { return d.round < r; });
  return it != draws_.end() && it->round == round ? &*it : nullptr;
}

std::vector<PastDraw> DrawHistory::Fetched() const {
  std::vector<PastDraw> out;
  for (const PastDraw& d : draws_)
    if (d.round > shippedNewest_) out.push_back(d);
  return out;
}

std::string DrawHistory::DateOf(int32_t round) const {
  if (const PastDraw* d = Find(round); d && !d->date.empty()) return d->date;
  // The nearest dated round, preferring one before `round`.
  const PastDraw* best = nullptr;
  for (const PastDraw& d : draws_) {
    if (d.date.empty()) continue;
    // A dated round at or before the wanted one beats any later one, however near. With rounds 5
    // and 9 dated, round 8 is counted from 5; round 3 has nothing before it and is counted from 5
    // backwards.
    if (!best || (d.round <= round && (best->round > round || d.round > best->round)) ||
        (d.round > round && best->round > round && d.round < best->round))
      best = &d;
  }
  if (!best) return "";
  const std::optional<int64_t> day = ParseDate(best->date);
  if (!day) return "";
  // The difference is negative when the dated round comes later, which moves the date back: round
  // 3 from round 5 is 14 days earlier. Widening to 64 bits first keeps the subtraction and the
  // product from overflowing.
  return CivilFromDays(*day + 7 * (int64_t{round} - best->round));
}

// Stops at the first bad line and returns the rows read until then together with the reason, so
// callers must look at `refusal` before using `rows`. Only syntax is checked here; ball ranges,
// repeated rounds and order are left to CheckFeed.
FeedRows ReadFeed(std::string_view text) {
  FeedRows out;
  if (text.substr(0, kUtf8Bom.size()) == kUtf8Bom) text.remove_prefix(kUtf8Bom.size());
  size_t lineNo = 0;
  bool header = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before empty lines are skipped, so the number in a refusal matches the line in the
    // text.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    if (!header) {
      if (line != kResultsHeader) {
        out.refusal = where + "the header is not " + std::string(kResultsHeader);
        return out;
      }
      header = true;
      continue;
    }
    std::vector<std::string_view> f;
    // Empty fields are kept, so a trailing comma yields a tenth field and the line is refused by
    // the count below.
    for (size_t start = 0;;) {
      const size_t comma = line.find(',', start);
      f.push_back(line.substr(
          start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    if (f.size() != 9) {
      out.refusal = where + "expected 9 fields, found " + std::to_string(f.size());
      return out;
    }
    PastDraw d;
    const std::optional<int32_t> round = ParseNumber(f[0]);
    if (!round || *round < 1) {
      out.refusal = where + "round " + Quoted(f[0]) + " is not a round number";
      return out;
    }
    d.round = *round;
    if (!ParseDate(f[1])) {
      out.refusal = where + "date " + Quoted(f[1]) + " is not a date YYYY-MM-DD";
      return out;
    }
    d.date = std::string(f[1]);
    // The seven numbers follow round and date, hence the offset of 2; index 6 is the bonus and is
    // named so in the refusal.
    for (size_t k = 0; k < 7; ++k) {
      const std::optional<int32_t> n = ParseNumber(f[k + 2]);
      if (!n) {
        out.refusal = where + (k < 6 ? "n" + std::to_string(k + 1) : std::string("bonus")) + " " +
                      Quoted(f[k + 2]) + " is not a number";
        return out;
      }
      d.numbers[k] = *n;
    }
    out.rows.push_back(std::move(d));
  }
  // Reached without a header only when the text was empty or held nothing but empty lines. A
  // header with no draws under it is accepted and gives zero rows.
  if (!header) out.refusal = "empty: no header line";
  return out;
}

// Works in passes over a sorted copy: valid and distinct rows, agreement with known rounds, no gap
// in the new ones, then dates. The first failure ends the check, and `added` is empty whenever
// `refusal` is set.
FeedCheck CheckFeed(const std::vector<PastDraw>& rows, const DrawHistory& known) {
  FeedCheck out;
  std::vector<PastDraw> sorted = rows;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const PastDraw& a, const PastDraw& b) { return a.round < b.round; });
  for (size_t i = 0; i < sorted.size(); ++i) {
    const PastDraw& d = sorted[i];
    if (const std::string why = CheckDrawNumbers(d.numbers); !why.empty()) {
      out.refusal = "round " + std::to_string(d.round) + ": " + why;
      return out;
    }
    // Sorting has put equal rounds side by side, so comparing neighbours finds every repeat, even
    // one with identical numbers.
    if (i > 0 && sorted[i - 1].round == d.round) {
      out.refusal = "round " + std::to_string(d.round) + " is given twice";
      return out;
    }
  }
  const int32_t newest = known.newestRound();
  for (const PastDraw& d : sorted) {
    if (d.round > newest) break;
    const PastDraw* k = known.Find(d.round);
    if (!k) continue;  // a round the shipped table lacks is not the feed's to fill
    if (!SameNumbers(k->numbers, d.numbers)) {
      out.refusal = "round " + std::to_string(d.round) + " changed: " + NumbersText(d.numbers) +
                    " where " + NumbersText(k->numbers) + " is known";
      return out;
    }
    // A known round without a date has nothing to contradict, so the feed's date passes here and
    // is tested against its neighbours further down.
    if (!k->date.empty() && k->date != d.date) {
      out.refusal = "round " + std::to_string(d.round) + " changed: drawn " + d.date + " where " +
                    k->date + " is known";
      return out;
    }
  }
  for (const PastDraw& d : sorted) {
    if (d.round <= newest) continue;
    // The rounds accepted so far give the next one due: with newest 1100 and two added, 1103 must
    // follow. With no known draws, newest is 0 and the feed has to start at round 1.
    const int32_t expected = newest + 1 + static_cast<int32_t>(out.added.size());
    if (d.round != expected) {
      out.refusal = "round " + std::to_string(d.round) + " leaves a gap: round " +
                    std::to_string(expected) + " is missing after the newest known round " +
                    std::to_string(newest);
      out.added.clear();
      return out;
    }
    out.added.push_back(d);
  }
  // Every round's date later than the round before: along the feed itself, and each
  // round against the neighbouring rounds the game knows.
  std::map<int32_t, std::string> dates;
  for (const PastDraw& d : known.draws())
    if (!d.date.empty()) dates[d.round] = d.date;
  // Feed dates go in second and so fill in known rounds that had none; where a known date exists,
  // the pass above has already required it to be equal. Every feed round is now a key, so the
  // finds below succeed.
  for (const PastDraw& d : sorted) dates[d.round] = d.date;
  // Each round after the one before it (in the feed or known), then before the known
  // round after it: the later of two rounds is the one named.
  const auto refuse = [&out](const PastDraw& d, const std::string& how, int32_t other,
                             const std::string& date) {
    out.refusal = "round " + std::to_string(d.round) + " drawn " + d.date + ", not " + how +
                  " round " + std::to_string(other) + " (" + date + ")";
    out.added.clear();
  };
  const PastDraw* previous = nullptr;
  for (const PastDraw& d : sorted) {
    const auto it = dates.find(d.round);
    // Dates compare correctly as text because ReadFeed admits only the zero-padded YYYY-MM-DD
    // form. The previous feed row may lie several rounds back, while the map's neighbour is the
    // nearest earlier dated round from either source.
    if (previous && !(d.date > previous->date)) {
      refuse(d, "after", previous->round, previous->date);
      return out;
    }
    if (it != dates.begin() && !(d.date > std::prev(it)->second)) {
      refuse(d, "after", std::prev(it)->first, std::prev(it)->second);
      return out;
    }
    previous = &d;
  }
  // A second pass looks forward, for a feed round followed by a known one that the feed does not
  // contain. Such a round has no later feed row whose backward check would catch the conflict.
  for (const PastDraw& d : sorted) {
    const auto after = std::next(dates.find(d.round));
    if (after != dates.end() && !(after->second > d.date)) {
      refuse(d, "before", after->first, after->second);
      return out;
    }
  }
  return out;
}

// Writes the form ReadFeed accepts, with the same header constant and field order. A draw with an
// empty date would be written as an empty field, which ReadFeed refuses, so the draws passed in
// need dates if the text is to be read back.
std::string FormatResults(const std::vector<PastDraw>& draws) {
  std::string text(kResultsHeader);
  text += '\n';
  for (const PastDraw& d : draws) {
    text += std::to_string(d.round) + "," + d.date;
    for (const int32_t n : d.numbers) text += "," + std::to_string(n);
    text += '\n';
  }
  return text;
}

namespace {

// The shipped table's rows: a round, seven numbers and (in tables made since the feed
// came) a date; rows that are no draw are left out with a warning.
// A row as a past draw: its round and seven numbers; empty when it is one, otherwise why
// not, naming the value. A table without a "round" column counts its rows: the last is
// round 1 (`positionRound`).
std::string ReadDraw(const TableRow& row, int32_t positionRound, PastDraw& draw) {
  if (row.count("round") == 0) {
    draw.round = positionRound;
  } else {
    const int32_t* r = CSVReader::GetInt(row, "round");
    if (!r) return "no integer \"round\"";
    draw.round = *r;
  }
  for (size_t i = 0; i < draw.numbers.size(); ++i) {
    const std::string column = "number" + std::to_string(i + 1);
    const int32_t* value = CSVReader::GetInt(row, column);
    if (!value) return "no integer \"" + column + "\"";
    draw.numbers[i] = *value;
  }
  if (draw.round < 1) return "round " + std::to_string(draw.round) + " is not a round";
  // The date is optional: a missing or malformed one leaves `draw.date` empty and does not refuse
  // the row. DateOf then estimates it from another dated round.
  if (const std::string* date = CSVReader::GetString(row, "date"); date && ParseDate(*date))
    draw.date = *date;
  return CheckDrawNumbers(draw.numbers);
}

// The shipped table, every row checked value by value: a round, six distinct main
// numbers and a distinct bonus in 1..45, each round once. A row that fails is refused
// with a line naming it and the value; the others are kept.
std::optional<std::vector<PastDraw>> ReadShipped(const Resources& resources, size_t& rowsRead) {
  // Rows are gathered before any is examined because a table without round numbers needs the
  // total: of 1100 rows, index 0 becomes round 1100 and index 1099 round 1.
  std::vector<TableRow> rows;
  const bool found = CSVReader::ReadRows(resources, "Lotto_DB", [&](const TableRow& row, size_t) {
    rows.push_back(row);
    return true;
  });
  rowsRead = rows.size();
  // A missing table gives no value, whereas a table whose rows were all refused gives an empty
  // list; the loader's result depends on that difference.
  if (!found) return std::nullopt;
  std::vector<PastDraw> draws;
  std::vector<size_t> rowOf;  // the table row of each kept draw
  size_t refused = 0;
  for (size_t index = 0; index < rows.size(); ++index) {
    PastDraw draw;
    std::string why = ReadDraw(rows[index], static_cast<int32_t>(rows.size() - index), draw);
    if (why.empty()) {
      // Only kept draws are searched, so a refused row does not claim its round and a later valid
      // row for it is still accepted.
      const auto same = std::find_if(draws.begin(), draws.end(),
                                     [&](const PastDraw& d) { return d.round == draw.round; });
      if (same != draws.end())
        why = "round " + std::to_string(draw.round) + " again (row " +
              std::to_string(rowOf[static_cast<size_t>(same - draws.begin())] + 1) + " is kept)";
    }
    if (!why.empty()) {
      ++refused;
      Log::Error("past draws: Lotto_DB.csv row " + std::to_string(index + 1) + ": " + why +
                 "; row refused");
      continue;
    }
    draws.push_back(std::move(draw));
    // Pushed together with the draw, so `rowOf` and `draws` share indexes; the duplicate message
    // uses this to name the row that was kept.
    rowOf.push_back(index);
  }
  if (refused)
    Log::Warning(
        "past draws: " + std::to_string(refused) +
        " Lotto_DB rows refused; tickets of those rounds are compared with the newest draw");
  // Rounds come one after another: a gap is said (the rows there are missing, not wrong).
  std::vector<int32_t> rounds;
  for (const PastDraw& d : draws) rounds.push_back(d.round);
  std::sort(rounds.begin(), rounds.end());
  // The rounds are sorted and distinct here, so any step other than 1 is a gap. Rounds 10 and 12
  // report "11"; rounds 10 and 14 report "11-13".
  for (size_t i = 1; i < rounds.size(); ++i)
    if (rounds[i] != rounds[i - 1] + 1)
      Log::Warning("past draws: Lotto_DB.csv has no round " + std::to_string(rounds[i - 1] + 1) +
                   (rounds[i] - rounds[i - 1] > 2 ? "-" + std::to_string(rounds[i] - 1) : "") +
                   " (between rounds " + std::to_string(rounds[i - 1]) + " and " +
                   std::to_string(rounds[i]) + ")");
  return draws;
}

}  // namespace

bool LoadDrawHistory(const Resources& resources, const std::string& dataDir, DrawHistory& into) {
  size_t tableRows = 0;
  std::optional<std::vector<PastDraw>> shipped = ReadShipped(resources, tableRows);
  into.SetShippedTable({shipped.has_value(), tableRows});
  // Must come before the kept file is checked, since CheckFeed compares that file with `into`. A
  // missing table still clears the old draws.
  into.SetShipped(shipped ? std::move(*shipped) : std::vector<PastDraw>{});
  if (dataDir.empty()) return shipped.has_value();
  const std::filesystem::path kept = std::filesystem::path(dataDir) / kKeptResultsFile;
  RemoveAbandonedTemporaries(kept);
  std::error_code ec;
  // With the error code passed, a failed lookup does not throw and is handled like an absent file.
  // The return value tells only whether the shipped table was found, whatever becomes of the kept
  // file.
  if (!std::filesystem::exists(kept, ec)) return shipped.has_value();
  std::ifstream in(kept, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // A file that could not be opened has its fail bit set without the end-of-file bit and ends
  // here. An empty file opens normally and is refused later for its missing header.
  if (!in && !in.eof()) {
    Log::Warning("results: cannot read " + kept.string() + "; the fetched rounds are left out");
    return shipped.has_value();
  }
  const FeedRows rows = ReadFeed(text.str());
  FeedCheck check;
  if (rows.refusal.empty()) check = CheckFeed(rows.rows, into);
  const std::string why = rows.refusal.empty() ? check.refusal : rows.refusal;
  if (!why.empty()) {
    Log::Warning("results: " + kept.string() + " is left out: " + why);
    return shipped.has_value();
  }
  // Kept rounds that the shipped table also holds were only compared, not added: with a table up
  // to 1105 and a file of 1101 to 1107, just 1106 and 1107 are appended.
  into.Append(check.added);
  if (!check.added.empty())
    Log::Info("results: " + std::to_string(check.added.size()) + " fetched rounds kept, newest " +
              std::to_string(into.newestRound()));
  return shipped.has_value();
}

BallStatistics ComputeBallStatistics(const std::vector<PastDraw>& draws) {
  BallStatistics s;
  const size_t total = draws.size();
  for (size_t i = 0; i < total; ++i) {
    // Age is the position from the end of the list, not a difference of round numbers, so `draws`
    // must be ascending and a gap does not shorten the 5- and 10-draw windows.
    const size_t age = total - 1 - i;  // 0 for the newest draw
    for (size_t k = 0; k < 6; ++k) {
      const int32_t n = draws[i].numbers[k];
      // Keeps the array index below within 0..44, as this function does not require its input to
      // have been checked.
      if (n < 1 || n > 45) continue;
      const auto b = static_cast<size_t>(n - 1);
      ++s.count[b];
      if (age < 5) ++s.count5[b];
      if (age < 10) ++s.count10[b];
    }
  }
  // count / (6 * draws) * 100, two decimals rounded half up, in exact integers.
  const auto rate = [](int64_t count, int64_t window) {
    if (window == 0) return 0.0f;
    const int64_t denominator = 6 * window;
    // The factor 10000 gives hundredths of a percent; doubling and adding the denominator rounds
    // halves up. One hit in 10 draws: (20000 + 60) / 120 = 167, so 1.67.
    const int64_t hundredths = (count * 10000 * 2 + denominator) / (2 * denominator);
    return static_cast<float>(hundredths) / 100.0f;
  };
  const auto n = static_cast<int64_t>(total);
  for (size_t b = 0; b < 45; ++b) {
    s.rate[b] = rate(s.count[b], n);
    // A history shorter than the window is divided by the draws it really has: with 3 draws the
    // base is 18 numbers, not 30. With none the window is 0 and the rate is 0.
    s.rate5[b] = rate(s.count5[b], std::min<int64_t>(5, n));
    s.rate10[b] = rate(s.count10[b], std::min<int64_t>(10, n));
  }
  return s;
}

}  // namespace brim
