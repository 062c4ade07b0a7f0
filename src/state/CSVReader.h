// CSVReader: the one reader of the comma-separated tables packaged with the app
// ("Lotto_excel", "Lotto_DB"). It turns a table into its data rows, in file order, each
// row a map from column name to a 32-bit integer, a 32-bit float or a string.
//
// Format, as read:
// - Lines end at CR LF, LF CR, LF or CR (the two-character forms count as one break).
//   A text that ends with a break has a last, empty line.
// - Line 0 holds the column names, taken as they are (no trimming, quotes kept). A text
//   of fewer than two lines has no rows.
// - A comma separates cells only when the rest of its line holds an even number of
//   double quotes, so commas inside a double-quoted stretch belong to the cell.
// - A data line whose first raw cell is empty (an empty line, or one that begins with a
//   comma) is skipped; a first cell of two double quotes is read as the empty string.
// - Each cell loses its leading and then its trailing double quotes and every
//   backslash (white space stays), and becomes an integer if it is one (optional sign,
//   decimal digits, optional surrounding white space, within 32 bits), else a float if
//   it is one ("." as the decimal point on every device, whatever the locale; group
//   separators "," in the integer part, an exponent), else the string itself.
// - A repeated column name keeps the value of its last cell; cells beyond the last
//   column name are dropped; a short line lacks the trailing columns.
//
// The reader keeps no state and validates nothing: callers check the columns and types
// they need with GetInt, GetFloat and GetString.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace brim {

class Resources;

using TableValue = std::variant<int32_t, float, std::string>;
using TableRow = std::map<std::string, TableValue>;

class CSVReader {
 public:
  // Called with each data row and its zero-based number, in file order; giving false
  // stops the reading there, so a caller that finds a bad row reads no further.
  using RowVisitor = std::function<bool(const TableRow& row, size_t index)>;

  // Reads tables/<file>.csv, found through `resources`, one row at a time: only the
  // current row is held. False, with an error line naming the table in the log, when no
  // such table is packaged (or it is too large to be one). A leading UTF-8 byte-order
  // mark (as some spreadsheet programs write) is not part of the text.
  static bool ReadRows(const Resources& resources, const std::string& file,
                       const RowVisitor& visit);
  // All rows of tables/<file>.csv at once; nothing when ReadRows gives false.
  static std::optional<std::vector<TableRow>> Read(const Resources& resources,
                                                   const std::string& file);

  // The rows of a table's whole text, one at a time or all at once.
  static void ForEachRow(std::string_view text, const RowVisitor& visit);
  static std::vector<TableRow> Parse(std::string_view text);

  // The pieces between matches of LINE_SPLIT_RE, empty pieces kept: n breaks give
  // n + 1 lines. The views point into `text`.
  static std::vector<std::string_view> SplitLines(std::string_view text);
  // The pieces between matches of SPLIT_RE in one line, empty pieces kept.
  static std::vector<std::string_view> SplitCells(std::string_view line);

  // A cell's value once its quotes and backslashes are gone (integer, float or string).
  static TableValue ToValue(std::string_view cleanedCell);

  // The value of `column` in `row` when it is present and of that type; null otherwise.
  // The pointer lives as long as the row.
  static const int32_t* GetInt(const TableRow& row, const std::string& column);
  static const float* GetFloat(const TableRow& row, const std::string& column);
  static const std::string* GetString(const TableRow& row, const std::string& column);

 private:
  // The cell separator: a comma followed by an even number (zero included) of double
  // quotes up to the end of the line. SplitCells is a linear scanner that matches
  // exactly what this pattern matches (a backtracking regex engine is quadratic on it).
  static constexpr std::string_view SPLIT_RE = R"(,(?=(?:[^"]*"[^"]*")*(?![^"]*")))";
  // The line break, alternatives tried in this order at each position. SplitLines
  // implements it.
  static constexpr std::string_view LINE_SPLIT_RE = "\r\n|\n\r|\n|\r";
  // Trimmed from both ends of every cell: the double quote.
  static constexpr std::string_view TRIM_CHARS = "\"";
};

}  // namespace brim
