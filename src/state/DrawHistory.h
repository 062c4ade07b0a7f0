// DrawHistory: every past draw the game knows, the shipped table (tables/Lotto_DB.csv)
// with the rounds fetched since (kept in <data dir>/results.csv) merged on top. It is the
// one in-memory source of draws: the newest winning numbers, the statistics behind the
// lucky rate and the recommendations, and the ticket check all read it.
//
// Also the results feed's rule: a feed (the CSV `round,date,n1,n2,n3,n4,n5,n6,bonus`,
// all rounds or only recent ones, in any order) is checked whole against what is known
// before anything of it is kept: every ball of every row valid (CheckDrawNumbers), each
// round's date later than the round before, no known round changed, and the new rounds
// contiguous with the newest known one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace brim {

class Resources;

struct PastDraw {
  int32_t round = 0;
  std::string date;                  // YYYY-MM-DD; empty when the table did not say
  std::array<int32_t, 7> numbers{};  // six main numbers (table order), then the bonus
};

// The shipped table as last loaded: whether there was one, and its data rows (the
// refused ones included).
struct ShippedTable {
  bool found = false;
  size_t rows = 0;
};

class DrawHistory {
 public:
  // The run's table, which every screen reads.
  static DrawHistory& Shared();

  // Replaces everything by the shipped draws (any order; a round given twice keeps its
  // first row). The kept fetched rounds are appended after it with Append.
  void SetShipped(std::vector<PastDraw> shipped);
  // Replaces everything by `draws` (ascending, no duplicates), the first `shippedNewest`
  // rounds counting as shipped (tests grow the table with it).
  void Reset(std::vector<PastDraw> draws, int32_t shippedNewest);
  // Adds rounds that follow the newest one without a gap, ascending (CheckFeed's result).
  void Append(const std::vector<PastDraw>& newer);
  void SetShippedTable(ShippedTable table) { table_ = table; }
  const ShippedTable& shippedTable() const { return table_; }

  const std::vector<PastDraw>& draws() const { return draws_; }  // ascending by round
  const PastDraw* Find(int32_t round) const;
  const PastDraw* Newest() const { return draws_.empty() ? nullptr : &draws_.back(); }
  int32_t newestRound() const { return draws_.empty() ? 0 : draws_.back().round; }
  int32_t shippedNewest() const { return shippedNewest_; }
  // The rounds added after the shipped table (what results.csv keeps).
  std::vector<PastDraw> Fetched() const;
  // Moves on every change, so a screen can tell that it shows old figures.
  uint64_t version() const { return version_; }

  // The day `round` is (or was) drawn: its own date when known, else counted from the
  // nearest dated round before it at one round a week. Empty when none is dated.
  std::string DateOf(int32_t round) const;

 private:
  std::vector<PastDraw> draws_;
  int32_t shippedNewest_ = 0;
  uint64_t version_ = 0;
  ShippedTable table_;
};

// The header of a feed and of results.csv.
inline constexpr std::string_view kResultsHeader = "round,date,n1,n2,n3,n4,n5,n6,bonus";
// The file of the data dir that keeps the fetched rounds.
inline constexpr const char* kKeptResultsFile = "results.csv";

// What a feed holds once read, or why it cannot be read.
struct FeedRows {
  std::vector<PastDraw> rows;  // in feed order
  std::string refusal;         // empty when every line was read
};
// Reads a feed's text: the header line, then one draw a line (CR LF or LF; empty lines
// and a UTF-8 byte-order mark are ignored). Numbers must be plain decimal, dates real
// calendar dates YYYY-MM-DD.
FeedRows ReadFeed(std::string_view text);

struct FeedCheck {
  std::vector<PastDraw> added;  // the new rounds, ascending
  std::string refusal;          // empty when the feed may be kept
};
// Checks `rows` whole against `known` (see above).
FeedCheck CheckFeed(const std::vector<PastDraw>& rows, const DrawHistory& known);

// The text of results.csv for `draws` (ascending): the header and one line a draw.
std::string FormatResults(const std::vector<PastDraw>& draws);

// Loads the shipped table (false, with a log line, when it is missing) and merges the
// rounds kept in <dataDir>/results.csv (a kept file that does not pass the feed's check
// is left out whole, with a warning). An empty `dataDir` loads the shipped table only.
bool LoadDrawHistory(const Resources& resources, const std::string& dataDir, DrawHistory& into);

// Per ball 1..45 (entry i is ball i + 1): how often it was one of the six main numbers
// over all draws and over the newest 5 and 10, with each count as a percentage of the
// main numbers drawn in that window, two decimals rounded half up (the figures of the
// shipped Lotto_excel table, for a history that has grown past it).
struct BallStatistics {
  std::array<int32_t, 45> count{}, count5{}, count10{};
  std::array<float, 45> rate{}, rate5{}, rate10{};
};
BallStatistics ComputeBallStatistics(const std::vector<PastDraw>& draws);

}  // namespace brim
