#include "state/CSVReader.h"

#include <charconv>
#include <system_error>
#if !(defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L)
#include <locale>
#include <sstream>
#endif

#include "platform/Log.h"
#include "platform/Resources.h"

namespace brim {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

// White space around a number: tab, LF, VT, FF, CR and space.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimSpace(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

std::optional<int32_t> ParseInt32(std::string_view s) {
  s = TrimSpace(s);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  // The magnitude of INT32_MIN is one more than INT32_MAX.
  const int64_t limit = negative ? int64_t{1} << 31 : (int64_t{1} << 31) - 1;
  int64_t magnitude = 0;
  for (const char c : s) {
    if (!IsDigit(c)) return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<int32_t>(negative ? -magnitude : magnitude);
}

// Converts a float in the canonical form "[-]digits[.digits][e[-]digits]".
std::optional<float> ConvertCanonical(const std::string& s, bool mayUnderflow) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  const char* const end = s.data() + s.size();
  float f = 0.0f;
  auto [ptr, ec] = std::from_chars(s.data(), end, f);
  if (ec == std::errc() && ptr == end) return f;
  if (ec != std::errc::result_out_of_range || ptr != end) return std::nullopt;
  // Out of float range: a magnitude below the smallest float becomes the nearest
  // subnormal or a signed zero; one above the largest is not a number of this table.
  if (!mayUnderflow) return std::nullopt;
  double d = 0.0;
  auto [dptr, dec] = std::from_chars(s.data(), end, d);
  if (dec == std::errc() && dptr == end) return static_cast<float>(d);
  return s.front() == '-' ? -0.0f : 0.0f;
#else
  // No floating-point from_chars in this standard library: the classic locale's
  // stream parsing is just as independent of the device's regional settings.
  std::istringstream in(s);
  in.imbue(std::locale::classic());
  float f = 0.0f;
  in >> f;
  if (in.fail() || in.peek() != std::char_traits<char>::eof()) {
    if (!mayUnderflow) return std::nullopt;
    return s.front() == '-' ? -0.0f : 0.0f;
  }
  return f;
#endif
}

// A float: optional white space, an optional sign, digits with group separators ","
// after the first digit of the integer part, an optional "." and fraction, an optional
// exponent with its own sign and at least one digit, optional white space; at least one
// digit in the integer part or the fraction.
std::optional<float> ParseFloat(std::string_view s) {
  s = TrimSpace(s);
  size_t i = 0;
  std::string canonical;
  canonical.reserve(s.size() + 2);
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') canonical.push_back('-');
    ++i;
  }
  size_t intDigits = 0;
  size_t fracDigits = 0;
  // Decimal exponent of the first significant digit, relative to the point.
  int64_t leadExponent = 0;
  bool seenSignificant = false;
  for (; i < s.size(); ++i) {
    if (IsDigit(s[i])) {
      canonical.push_back(s[i]);
      ++intDigits;
      if (seenSignificant) ++leadExponent;
      if (s[i] != '0' && !seenSignificant) seenSignificant = true;
    } else if (s[i] == ',' && intDigits > 0) {
      continue;
    } else {
      break;
    }
  }
  if (intDigits == 0) canonical.push_back('0');
  if (i < s.size() && s[i] == '.') {
    ++i;
    canonical.push_back('.');
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      canonical.push_back(s[i]);
      ++fracDigits;
      if (!seenSignificant) {
        --leadExponent;
        if (s[i] != '0') seenSignificant = true;
      }
    }
    if (fracDigits == 0) canonical.pop_back();
  }
  if (intDigits == 0 && fracDigits == 0) return std::nullopt;
  int64_t exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
      negativeExponent = s[i] == '-';
      ++i;
    }
    if (i >= s.size() || !IsDigit(s[i])) return std::nullopt;
    canonical.push_back('e');
    if (negativeExponent) canonical.push_back('-');
    for (; i < s.size() && IsDigit(s[i]); ++i) {
      canonical.push_back(s[i]);
      // Saturate: anything this far out is beyond every float either way.
      if (exponent < 1000000) exponent = exponent * 10 + (s[i] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return std::nullopt;
  const bool mayUnderflow = !seenSignificant || leadExponent + exponent < 0;
  return ConvertCanonical(canonical, mayUnderflow);
}

}  // namespace

bool CSVReader::ReadRows(const Resources& resources, const std::string& file,
                         const RowVisitor& visit) {
  const std::optional<std::string> text = resources.ReadText("tables", file, ".csv");
  if (!text) {
    // The resources said why a table that is there could not be read.
    if (!resources.Find("tables", file, ".csv"))
      Log::Error("table \"" + file + "\" is not among the packaged tables");
    return false;
  }
  std::string_view body = *text;
  if (body.substr(0, kUtf8Bom.size()) == kUtf8Bom) body.remove_prefix(kUtf8Bom.size());
  ForEachRow(body, visit);
  return true;
}

std::optional<std::vector<TableRow>> CSVReader::Read(const Resources& resources,
                                                     const std::string& file) {
  std::vector<TableRow> rows;
  const bool found = ReadRows(resources, file, [&rows](const TableRow& row, size_t) {
    rows.push_back(row);
    return true;
  });
  if (!found) return std::nullopt;
  return rows;
}

namespace {
// The lines of a text one after another, with the breaks of SplitLines.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : text_(text) {}
  // The next line; false once the last line (the piece after the last break) was given.
  bool Next(std::string_view& line) {
    if (done_) return false;
    size_t i = pos_;
    while (i < text_.size() && text_[i] != '\r' && text_[i] != '\n') ++i;
    line = text_.substr(pos_, i - pos_);
    if (i == text_.size()) {
      done_ = true;
      return true;
    }
    // CR LF and LF CR are one break each; a lone CR or LF is one break.
    const char c = text_[i];
    const bool pair =
        i + 1 < text_.size() && (text_[i + 1] == '\r' || text_[i + 1] == '\n') && text_[i + 1] != c;
    pos_ = i + (pair ? 2 : 1);
    return true;
  }

 private:
  std::string_view text_;
  size_t pos_ = 0;
  bool done_ = false;
};
}  // namespace

void CSVReader::ForEachRow(std::string_view text, const RowVisitor& visit) {
  LineCursor lines(text);
  std::string_view line;
  if (!lines.Next(line)) return;
  std::vector<std::string> columns;
  for (const std::string_view name : SplitCells(line)) columns.emplace_back(name);
  std::string cleaned;
  size_t index = 0;
  while (lines.Next(line)) {
    const std::vector<std::string_view> cells = SplitCells(line);
    if (cells.front().empty()) continue;
    TableRow row;
    for (size_t j = 0; j < columns.size() && j < cells.size(); ++j) {
      std::string_view cell = cells[j];
      const size_t first = cell.find_first_not_of(TRIM_CHARS);
      cell.remove_prefix(first == std::string_view::npos ? cell.size() : first);
      const size_t last = cell.find_last_not_of(TRIM_CHARS);
      cell = cell.substr(0, last == std::string_view::npos ? 0 : last + 1);
      cleaned.clear();
      for (const char c : cell)
        if (c != '\\') cleaned.push_back(c);
      row.insert_or_assign(columns[j], ToValue(cleaned));
    }
    if (!visit(row, index++)) return;
  }
}

std::vector<TableRow> CSVReader::Parse(std::string_view text) {
  std::vector<TableRow> rows;
  ForEachRow(text, [&rows](const TableRow& row, size_t) {
    rows.push_back(row);
    return true;
  });
  return rows;
}

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  LineCursor cursor(text);
  std::string_view line;
  while (cursor.Next(line)) lines.push_back(line);
  return lines;
}

std::vector<std::string_view> CSVReader::SplitCells(std::string_view line) {
  // A comma separates when the quotes still ahead of it are even in number; counting
  // them once and down while walking keeps this linear.
  std::vector<std::string_view> cells;
  size_t quotesAfter = 0;
  for (const char c : line)
    if (c == '"') ++quotesAfter;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '"') {
      --quotesAfter;
    } else if (line[i] == ',' && quotesAfter % 2 == 0) {
      cells.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  cells.push_back(line.substr(start));
  return cells;
}

TableValue CSVReader::ToValue(std::string_view cleanedCell) {
  if (const auto i = ParseInt32(cleanedCell)) return *i;
  if (const auto f = ParseFloat(cleanedCell)) return *f;
  return std::string(cleanedCell);
}

const int32_t* CSVReader::GetInt(const TableRow& row, const std::string& column) {
  const auto it = row.find(column);
  return it == row.end() ? nullptr : std::get_if<int32_t>(&it->second);
}

const float* CSVReader::GetFloat(const TableRow& row, const std::string& column) {
  const auto it = row.find(column);
  return it == row.end() ? nullptr : std::get_if<float>(&it->second);
}

const std::string* CSVReader::GetString(const TableRow& row, const std::string& column) {
  const auto it = row.find(column);
  return it == row.end() ? nullptr : std::get_if<std::string>(&it->second);
}

}  // namespace brim
