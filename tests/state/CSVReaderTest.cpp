/*
 * Checks how CSV text becomes typed rows, from splitting lines and cells up to reading whole
 * tables through Resources. Fixed cases pin down trimming, skipping and number typing, while
 * random texts compare the two splitters with regular expressions that state the same rules.
 * Further tests cover a comma-decimal locale, early stopping and the file size limit. The last
 * fixture loads the shipped tables and recounts the statistics from the draws, so a change to
 * either table can fail here without any change to the reader.
 */
#include "state/CSVReader.h"

// libstdc++ 12's <regex>, with the std::function it builds on, trips false
// -Wmaybe-uninitialized warnings in sanitizer builds at -O2; they are the headers' own.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <regex>
#pragma GCC diagnostic pop

#include <array>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/Resources.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

// Builds the std::string that a text cell is expected to hold; S("") is a present but empty cell,
// which differs from a column missing from the row.
TableValue S(const char* s) { return std::string(s); }

struct ParseCase {
  const char* name;
  std::string text;
  std::vector<TableRow> rows;
};

TEST(CSVReaderTest, ParsesLinesCellsAndColumns) {
  // Several cases turn on the order of the steps. A line is skipped when its raw first cell is
  // empty, so ",1" goes, while a first cell of two quotes stays and only then is trimmed to an
  // empty string. Backslashes go before typing, so 12\3 becomes the integer 123.
  const std::vector<ParseCase> cases = {
      {"one line without a break has no rows", "a,b,c", {}},
      {"header with a final break has no rows", "a,b\n", {}},
      {"empty text has no rows", "", {}},
      {"final break leaves no extra row", "a,b\n1,2\n", {{{"a", 1}, {"b", 2}}}},
      {"comma inside quotes stays in the cell",
       "p,q,r\nx,\"a,b\",y",
       {{{"p", S("x")}, {"q", S("a,b")}, {"r", S("y")}}}},
      {"all leading and trailing quotes go",
       "v,w\n\"\"\"abc\"\"\",1",
       {{{"v", S("abc")}, {"w", 1}}}},
      {"inner quotes stay", "v\nab\"c", {{{"v", S("ab\"c")}}}},
      {"backslashes go everywhere", "v,w\n12\\3,\\a\\b\\", {{{"v", 123}, {"w", S("ab")}}}},
      {"line beginning with a comma is skipped", "a,b\n,1\n2,3", {{{"a", 2}, {"b", 3}}}},
      {"empty line in the middle is skipped", "a\n1\n\n2", {{{"a", 1}}, {{"a", 2}}}},
      {"first cell of two quotes is read", "a,b\n\"\",1", {{{"a", S("")}, {"b", 1}}}},
      {"empty cell stays an empty string", "a,b,c\n1,,3", {{{"a", 1}, {"b", S("")}, {"c", 3}}}},
      {"short line lacks the trailing columns", "a,b,c\n1,2", {{{"a", 1}, {"b", 2}}}},
      {"cells beyond the header are dropped", "a,b,c\n1,2,3,4", {{{"a", 1}, {"b", 2}, {"c", 3}}}},
      {"repeated column keeps its last cell", "a,b,a\n1,2,3", {{{"a", 3}, {"b", 2}}}},
      {"column names are taken untrimmed", "\"a\", b\n1,2", {{{"\"a\"", 1}, {" b", 2}}}},
      {"mixed line breaks",
       "h\r\n1\n\r2\n3\r4\r\n\r\n5",
       {{{"h", 1}}, {{"h", 2}}, {{"h", 3}}, {{"h", 4}}, {{"h", 5}}}},
      {"group separator inside a quoted cell",
       "a,b\nx,\"1,234.5\"",
       {{{"a", S("x")}, {"b", 1234.5f}}}},
      {"odd quote count after a comma: the comma does not separate",
       "a,b\nx,\"y",
       {{{"a", S("x,\"y")}}}},
      {"rows keep file order",
       "num,rate\n3,0.5\n1,2.25\n2,x",
       {{{"num", 3}, {"rate", 0.5f}},
        {{"num", 1}, {"rate", 2.25f}},
        {{"num", 2}, {"rate", S("x")}}}},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CSVReader::Parse(c.text), c.rows);
  }
}

struct ValueCase {
  std::string cell;
  TableValue value;
};

// The type follows from the text and the range. 2147483648 is one past the int32 maximum and
// becomes a float; 1e50 is too large for a float and stays text, while 1e-50 sinks to 0. Commas
// before the decimal point are dropped whatever the size of the groups, so "1,5" is the float 15,
// but a leading comma or one after the point leaves the cell as text. Text that stays text keeps
// its spaces.
TEST(CSVReaderTest, TypesCellsAsIntegerThenFloatThenString) {
  const std::vector<ValueCase> cases = {
      {"7", 7},
      {" 7 ", 7},
      {"\t-12\r", -12},
      {"+5", 5},
      {"-0", 0},
      {"007", 7},
      {"2147483647", std::numeric_limits<int32_t>::max()},
      {"-2147483648", std::numeric_limits<int32_t>::min()},
      {"2147483648", 2147483648.0f},
      {"3000000000", 3000000000.0f},
      {"-99999999999999999999", -1e20f},
      {"2.31", 2.31f},
      {"2.0", 2.0f},
      {"0.00", 0.0f},
      {".5", 0.5f},
      {"5.", 5.0f},
      {"-1.5E-2", -0.015f},
      {"1e3", 1000.0f},
      {"+2.5e+1", 25.0f},
      {" 3.25 ", 3.25f},
      {"1,234.5", 1234.5f},
      {"1,2,3", 123.0f},
      {"1e-50", 0.0f},
      {"340282346638528859811704183484516925440", std::numeric_limits<float>::max()},
      {"", S("")},
      {"  ", S("  ")},
      {"abc", S("abc")},
      {"1e50", S("1e50")},
      {",5", S(",5")},
      {"1.2.3", S("1.2.3")},
      {"1.2,3", S("1.2,3")},
      {"1e", S("1e")},
      {"e5", S("e5")},
      {".", S(".")},
      {"-", S("-")},
      {"- 5", S("- 5")},
      {"7 8", S("7 8")},
      {"0x10", S("0x10")},
      {"NaN", S("NaN")},
      {"inf", S("inf")},
      {"1,5", 15.0f},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE("cell \"" + c.cell + "\"");
    EXPECT_EQ(CSVReader::ToValue(c.cell), c.value);
  }
}

TEST(CSVReaderTest, TypedGettersGiveNullForMissingOrOtherType) {
  const TableRow row = {{"i", 4}, {"f", 2.5f}, {"s", S("x")}};
  ASSERT_NE(CSVReader::GetInt(row, "i"), nullptr);
  EXPECT_EQ(*CSVReader::GetInt(row, "i"), 4);
  ASSERT_NE(CSVReader::GetFloat(row, "f"), nullptr);
  EXPECT_EQ(*CSVReader::GetFloat(row, "f"), 2.5f);
  ASSERT_NE(CSVReader::GetString(row, "s"), nullptr);
  EXPECT_EQ(*CSVReader::GetString(row, "s"), "x");
  EXPECT_EQ(CSVReader::GetInt(row, "f"), nullptr);
  // The getters do not convert: an integer cell is not offered as a float. A table column read
  // with GetFloat therefore needs 4.0 in the file, not 4.
  EXPECT_EQ(CSVReader::GetFloat(row, "i"), nullptr);
  EXPECT_EQ(CSVReader::GetString(row, "i"), nullptr);
  EXPECT_EQ(CSVReader::GetInt(row, "missing"), nullptr);
}

// The splitting rules written as the regular expressions they stand for; the scanners
// must cut every text at exactly the same places as a regex engine does.
std::vector<std::string> RegexSplit(const std::string& s, const std::regex& re) {
  std::vector<std::string> pieces;
  auto from = s.cbegin();
  std::smatch m;
  // Each search resumes just after the last match, which is sound because the patterns used look
  // only forward. They also consume at least one character, without which the loop would not
  // advance.
  while (std::regex_search(from, s.cend(), m, re)) {
    pieces.emplace_back(from, m[0].first);
    from = m[0].second;
  }
  // The rest is added even when empty, so n separators give n + 1 pieces and an empty text gives
  // one empty piece.
  pieces.emplace_back(from, s.cend());
  return pieces;
}

// Copies the views into owned strings so that they can be compared with the pieces from the regex;
// the text they point into must still be alive at the call.
std::vector<std::string> ToStrings(const std::vector<std::string_view>& views) {
  return {views.begin(), views.end()};
}

std::string RandomText(std::mt19937& gen, const std::string& alphabet, size_t maxLength) {
  std::uniform_int_distribution<size_t> length(0, maxLength);
  // The alphabet must not be empty, as size() - 1 would wrap round to a huge index.
  std::uniform_int_distribution<size_t> pick(0, alphabet.size() - 1);
  std::string s(length(gen), ' ');
  for (char& c : s) c = alphabet[pick(gen)];
  return s;
}

TEST(CSVReaderTest, CellSplitMatchesTheQuoteParityRegex) {
  // A comma separates only if an even number of quotes follows it up to the end of the line. In
  // "a,b",c the first comma has one quote after it and stays, while the second has none and
  // splits.
  const std::regex splitRe(R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))");
  const std::vector<std::string> fixed = {
      "", ",", ",,", "a,b", "\"a,b\",c", "a,\"b", "\"\"\",\"\"\"", "x,\"y,z\",\",\"", "\",\",\","};
  for (const std::string& line : fixed) {
    SCOPED_TRACE("line [" + line + "]");
    EXPECT_EQ(ToStrings(CSVReader::SplitCells(line)), RegexSplit(line, splitRe));
  }
  // The fixed seed repeats the same lines on each run with the same standard library, so a failure
  // can be reproduced. The four-letter alphabet makes commas and quotes frequent even in lines of
  // at most 14 characters.
  std::mt19937 gen(20240611);
  for (int n = 0; n < 3000; ++n) {
    const std::string line = RandomText(gen, "a,\"\\", 14);
    SCOPED_TRACE("line [" + line + "]");
    ASSERT_EQ(ToStrings(CSVReader::SplitCells(line)), RegexSplit(line, splitRe));
  }
}

TEST(CSVReaderTest, LineSplitMatchesTheLineBreakRegex) {
  // The two-character breaks come first because alternatives are tried from left to right; with \n
  // ahead of \n\r, the pair LF CR would count as two breaks.
  const std::regex lineRe("\r\n|\n\r|\n|\r");
  // CR LF CR LF is two breaks with an empty line between them; LF CR LF is LF CR, LF.
  EXPECT_EQ(ToStrings(CSVReader::SplitLines("a\r\n\r\nb")),
            (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(ToStrings(CSVReader::SplitLines("a\n\r\nb")), (std::vector<std::string>{"a", "", "b"}));
  // The splitter does report the empty piece after a final break; it is Parse that makes no row of
  // it.
  EXPECT_EQ(ToStrings(CSVReader::SplitLines("a\n")), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(ToStrings(CSVReader::SplitLines("")), (std::vector<std::string>{""}));
  std::mt19937 gen(7);
  for (int n = 0; n < 3000; ++n) {
    const std::string text = RandomText(gen, "a\r\n", 12);
    // Only the length is traced, since the text itself is mostly line breaks.
    SCOPED_TRACE("text of " + std::to_string(text.size()) + " characters");
    ASSERT_EQ(ToStrings(CSVReader::SplitLines(text)), RegexSplit(text, lineRe));
  }
}

// Makes a locale whose decimal separator is a comma the global one, when such a locale
// is installed, and restores the previous one afterwards. A named global C++ locale
// also sets the C library's locale.
class CommaDecimalLocale {
 public:
  CommaDecimalLocale() : previous_(std::locale()) {
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8",
                             "ru_RU.UTF-8", "nl_NL.UTF-8", "es_ES.UTF-8", "de_DE"}) {
      try {
        // The constructor of std::locale throws for a name that is not installed, and the loop
        // then tries the next one.
        std::locale::global(std::locale(name));
      } catch (const std::runtime_error&) {
        continue;
      }
      // The name alone is not relied on: the C library must really report a comma before the
      // locale counts as active.
      if (std::localeconv()->decimal_point[0] == ',') {
        active_ = true;
        return;
      }
    }
    // A locale that was installed but had another separator is still the global one here, and the
    // destructor restores only when active, so it has to be undone now.
    std::locale::global(previous_);
  }
  ~CommaDecimalLocale() {
    if (active_) std::locale::global(previous_);
  }
  bool active() const { return active_; }

 private:
  std::locale previous_;
  bool active_ = false;
};

TEST(CSVReaderTest, NumbersParseTheSameUnderACommaDecimalLocale) {
  // Must stay in scope for the whole test, as its destructor puts the old locale back, also when
  // the test is skipped.
  CommaDecimalLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a comma decimal separator installed";
  const std::vector<TableRow> expected = {{{"a", 2.31f}, {"b", 1234.5f}, {"c", 7}}};
  EXPECT_EQ(CSVReader::Parse("a,b,c\n2.31,\"1,234.5\",7\n"), expected);
  // The comma still groups digits under this locale; reading it as a decimal separator would give
  // 2.5.
  EXPECT_EQ(CSVReader::ToValue("2,5"), TableValue(25.0f));
}

TEST(CSVReaderTest, ReadFindsTheTableAmongTheResources) {
  test::TempDir dir;
  dir.Write("tables/T.csv", "\xEF\xBB\xBFnum,rate\r\n1,2.5\r\n");
  const Resources resources({dir.path()});
  const auto rows = CSVReader::Read(resources, "T");
  ASSERT_TRUE(rows.has_value());
  // The byte-order mark is not part of the first column's name.
  EXPECT_EQ(*rows, (std::vector<TableRow>{{{"num", 1}, {"rate", 2.5f}}}));

  // Created only now, so that it captures the failed read and not the successful one before it.
  LogCapture log;
  EXPECT_FALSE(CSVReader::Read(resources, "Absent").has_value());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Absent"));
}

// A reader that finds a bad row stops there: the rows after it are never parsed, and
// only one row is held at a time.
TEST(CSVReaderTest, RowsAreReadOneAtATimeUntilTheReaderStops) {
  std::string table = "num,rate\n";
  for (int i = 1; i <= 100000; ++i) table += std::to_string(i) + ",1.5\n";
  // The values are zero-based row indexes: the first row, the second, one further in, and the
  // last.
  for (const size_t stopAt : {size_t{0}, size_t{1}, size_t{44}, size_t{99999}}) {
    SCOPED_TRACE(stopAt);
    size_t visits = 0;
    int lastNum = 0;
    CSVReader::ForEachRow(table, [&](const TableRow& row, size_t index) {
      EXPECT_EQ(index, visits);
      ++visits;
      lastNum = *CSVReader::GetInt(row, "num");
      // Returning false ends the reading after the current row. With stopAt 44 the rows 0 to 44
      // are visited, which makes 45 visits, and the last num is 45 because the table counts from
      // 1.
      return index < stopAt;
    });
    EXPECT_EQ(visits, stopAt + 1);
    EXPECT_EQ(lastNum, static_cast<int>(stopAt + 1));
  }
  EXPECT_EQ(CSVReader::Parse(table).size(), 100000u);
}

TEST(CSVReaderTest, ATableFarLargerThanAnyRealOneIsRefusedBeforeItIsRead) {
  test::TempDir dir;
  const std::string path = dir.Write("tables/Huge.csv", "num\n1\n");
  std::filesystem::resize_file(path, Resources::kMaxFileBytes + 1);  // sparse: nothing to write
  // The text before the padding is 6 bytes long, so the file comes to exactly the limit. The
  // padding is empty lines, which are skipped, leaving a single row.
  dir.Write("tables/Large.csv", "num\n1\n" + std::string(Resources::kMaxFileBytes - 6, '\n'));
  const Resources resources({dir.path()});
  LogCapture log;
  size_t visits = 0;
  // The count is raised before the comparison, so this returns true and does not stop the reading
  // itself.
  const auto count = [&visits](const TableRow&, size_t) { return ++visits > 0; };
  EXPECT_FALSE(CSVReader::ReadRows(resources, "Huge", count));
  EXPECT_EQ(visits, 0u);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "Huge.csv is 16777217 bytes, larger than any real one"));
  EXPECT_TRUE(CSVReader::ReadRows(resources, "Large", count));
  EXPECT_EQ(visits, 1u);  // exactly the limit is still read
}

// The shipped tables, read as the game reads them, must agree with each other.
class ShippedTablesTest : public ::testing::Test {
 protected:
  // Both tables are read afresh for each test. A failed assertion here keeps the test body from
  // running on empty tables.
  void SetUp() override {
    const Resources resources({BRIM_SOURCE_ASSETS_DIR});
    auto db = CSVReader::Read(resources, "Lotto_DB");
    auto excel = CSVReader::Read(resources, "Lotto_excel");
    ASSERT_TRUE(db.has_value());
    ASSERT_TRUE(excel.has_value());
    draws_ = std::move(*db);
    stats_ = std::move(*excel);
  }
  std::vector<TableRow> draws_;
  std::vector<TableRow> stats_;
};

TEST_F(ShippedTablesTest, DrawsAreEveryRoundNewestFirst) {
  // The number of rounds is also the first entry of kWindows below; adding a draw to the table
  // means changing both, and the statistics with them.
  ASSERT_EQ(draws_.size(), 1251u);
  for (size_t i = 0; i < draws_.size(); ++i) {
    SCOPED_TRACE("Lotto_DB data row " + std::to_string(i + 1));
    const TableRow& row = draws_[i];
    const int32_t* round = CSVReader::GetInt(row, "round");
    ASSERT_NE(round, nullptr);
    // Row 0 must hold round 1251 and the last row, index 1250, round 1, so a gap, a repeat or a
    // swapped pair fails at the row concerned.
    ASSERT_EQ(*round, static_cast<int32_t>(draws_.size() - i));
    // A set drops repeats, so seven entries at the end mean that the seven numbers differ.
    std::set<int32_t> numbers;
    for (int k = 1; k <= 7; ++k) {
      const int32_t* n = CSVReader::GetInt(row, "number" + std::to_string(k));
      ASSERT_NE(n, nullptr) << "number" << k;
      ASSERT_GE(*n, 1);
      ASSERT_LE(*n, 45);
      numbers.insert(*n);
    }
    ASSERT_EQ(numbers.size(), 7u) << "main numbers and bonus must all differ";
  }
}

TEST_F(ShippedTablesTest, StatisticsAreARecountOfTheDraws) {
  ASSERT_EQ(stats_.size(), 45u);
  // How many of the newest rounds each pair of columns covers, in the same order as the column
  // names below. Since the draws are stored newest first, the first 5 rows are the last 5 rounds.
  constexpr std::array<size_t, 3> kWindows = {1251, 5, 10};
  // Has 46 rows so that a number from 1 to 45 is its own index; row 0 stays zero. The range is
  // checked by the test of the draws.
  std::array<std::array<int, 3>, 46> recount{};
  // Only number1 to number6 are counted; the bonus in number7 is not part of the statistics.
  for (size_t w = 0; w < kWindows.size(); ++w)
    for (size_t i = 0; i < kWindows[w] && i < draws_.size(); ++i)
      for (int k = 1; k <= 6; ++k)
        if (const int32_t* n = CSVReader::GetInt(draws_[i], "number" + std::to_string(k)))
          ++recount[static_cast<size_t>(*n)][w];
  const std::array<std::array<const char*, 2>, 3> columns = {{
      {"choiceCount", "choiceRate"},
      {"choiceCount_5weeks", "choiceRate_5weeks"},
      {"choiceCount_10weeks", "choiceRate_10weeks"},
  }};
  for (size_t i = 0; i < stats_.size(); ++i) {
    SCOPED_TRACE("Lotto_excel data row " + std::to_string(i + 1));
    const TableRow& row = stats_[i];
    const int32_t* num = CSVReader::GetInt(row, "num");
    ASSERT_NE(num, nullptr);
    ASSERT_EQ(*num, static_cast<int32_t>(i + 1));
    for (size_t w = 0; w < columns.size(); ++w) {
      SCOPED_TRACE(columns[w][0]);
      const int32_t* count = CSVReader::GetInt(row, columns[w][0]);
      const float* rate = CSVReader::GetFloat(row, columns[w][1]);
      ASSERT_NE(count, nullptr);
      // A rate written as 10 would be typed as an integer and give null here, while 10.00 is a
      // float.
      ASSERT_NE(rate, nullptr) << "rates must be written with a fractional part";
      EXPECT_EQ(*count, recount[i + 1][w]);
      // The share, in percent, of all main numbers drawn in the window. Over 5 rounds there are 30
      // of them, so a count of 3 gives 10.
      const double exact = *count / (6.0 * static_cast<double>(kWindows[w])) * 100.0;
      // Rounding to two decimals may shift a rate by up to 0.005, and the small extra allows for
      // float error. A count of 1 over 5 rounds is 3.3333 exactly, and 3.33 in the table is within
      // the limit.
      EXPECT_NEAR(*rate, exact, 0.005 + 1e-4);
      // A hundred times the rate must be nearly whole: 3.33 gives 333, but 3.333 would give 333.3
      // and fail.
      EXPECT_NEAR(*rate * 100.0, std::round(*rate * 100.0), 1e-2) << "two decimals";
    }
  }
}

}  // namespace
}  // namespace brim
