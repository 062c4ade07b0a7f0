// make_tables: builds the two packaged tables from the draw history.
//
//   make_tables <draws.csv> <tables dir>
//
// Input: `round,date,n1,n2,n3,n4,n5,n6,bonus`, one draw a line, ascending by round from
// round 1 without gaps. Output, written into <tables dir>:
//   Lotto_DB.csv     every draw, newest first: round,number1,...,number6,number7 (the
//                    bonus),date (YYYY-MM-DD). The game takes the newest round to be the
//                    number of rows, which is why every round from 1 must be present.
//   Lotto_excel.csv  per ball 1..45 the count of its draws as a main number (the bonus
//                    does not count) over all draws, the newest 5 and the newest 10, and
//                    each count as a percentage of all main numbers drawn in that window,
//                    always with two decimals so the game reads the rates as floats.
// Both with LF line endings and a final newline. The input is checked in full before
// anything is written; on bad input the tool names the line and the fault, writes
// nothing and exits with status 1. Each table is written to a temporary file first and
// renamed into place, so a failed run never leaves a half-written table.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kBalls = 45;
constexpr int kMainNumbers = 6;
constexpr const char* kHeader = "round,date,n1,n2,n3,n4,n5,n6,bonus";
constexpr std::array<int, 2> kRecentWindows = {5, 10};

struct Draw {
  int round = 0;
  std::string date;
  std::array<int, kMainNumbers> numbers{};
  int bonus = 0;
};

class InputError {
 public:
  explicit InputError(std::string message) : message_(std::move(message)) {}
  const std::string& message() const { return message_; }

 private:
  std::string message_;
};

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == ',') {
      fields.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return fields;
}

// A plain decimal number: digits only, no sign, no white space, at most 9 digits.
std::optional<int> ToNumber(std::string_view s) {
  if (s.empty() || s.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

bool IsIsoDate(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return false;
  for (size_t i = 0; i < s.size(); ++i)
    if (i != 4 && i != 7 && (s[i] < '0' || s[i] > '9')) return false;
  const int month = (s[5] - '0') * 10 + (s[6] - '0');
  const int day = (s[8] - '0') * 10 + (s[9] - '0');
  return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

Draw ParseDraw(std::string_view line, int expectedRound) {
  const std::vector<std::string_view> f = SplitFields(line);
  if (f.size() != 9)
    throw InputError("expected 9 fields (" + std::string(kHeader) + "), found " +
                     std::to_string(f.size()));
  Draw d;
  const auto round = ToNumber(f[0]);
  if (!round) throw InputError("round \"" + std::string(f[0]) + "\" is not a number");
  if (*round != expectedRound)
    throw InputError("round " + std::to_string(*round) + " where round " +
                     std::to_string(expectedRound) +
                     " was expected (rounds must run from 1 without gaps, ascending)");
  d.round = *round;
  if (!IsIsoDate(f[1]))
    throw InputError("date \"" + std::string(f[1]) + "\" is not of the form YYYY-MM-DD");
  d.date = std::string(f[1]);
  std::array<bool, kBalls + 1> seen{};
  for (int k = 0; k <= kMainNumbers; ++k) {
    const std::string_view field = f[static_cast<size_t>(k) + 2];
    const std::string name = k < kMainNumbers ? "n" + std::to_string(k + 1) : "bonus";
    const auto n = ToNumber(field);
    if (!n || *n < 1 || *n > kBalls)
      throw InputError(name + " \"" + std::string(field) + "\" is not a ball number 1-45");
    if (seen[static_cast<size_t>(*n)])
      throw InputError(k < kMainNumbers
                           ? name + " " + std::to_string(*n) + " repeats a main number"
                           : "bonus " + std::to_string(*n) + " is among the main numbers");
    seen[static_cast<size_t>(*n)] = true;
    if (k < kMainNumbers)
      d.numbers[static_cast<size_t>(k)] = *n;
    else
      d.bonus = *n;
  }
  return d;
}

std::vector<Draw> ReadDraws(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError("cannot open " + path.string());
  std::vector<Draw> draws;
  std::string line;
  int lineNo = 0;
  bool blankSeen = false;
  int blankLineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto where = [&](int n) { return path.string() + ":" + std::to_string(n) + ": "; };
    if (line.empty()) {
      if (!blankSeen) blankLineNo = lineNo;
      blankSeen = true;
      continue;
    }
    if (blankSeen) throw InputError(where(blankLineNo) + "empty line before the last draw");
    if (lineNo == 1) {
      if (line != kHeader)
        throw InputError(where(1) + "header must be \"" + std::string(kHeader) + "\"");
      continue;
    }
    try {
      draws.push_back(ParseDraw(line, static_cast<int>(draws.size()) + 1));
    } catch (const InputError& e) {
      throw InputError(where(lineNo) + e.message());
    }
  }
  if (lineNo == 0) throw InputError(path.string() + ": empty file");
  if (draws.empty()) throw InputError(path.string() + ": no draws");
  return draws;
}

// count / (6 * draws) * 100 with two decimals, rounded half up, in exact integers.
std::string Rate(int64_t count, int64_t draws) {
  const int64_t denominator = kMainNumbers * draws;
  const int64_t hundredths = (count * 10000 * 2 + denominator) / (2 * denominator);
  std::string fraction = std::to_string(hundredths % 100);
  if (fraction.size() < 2) fraction.insert(0, "0");
  return std::to_string(hundredths / 100) + "." + fraction;
}

std::string LottoDb(const std::vector<Draw>& draws) {
  std::ostringstream out;
  out << "round";
  for (int k = 1; k <= kMainNumbers + 1; ++k) out << ",number" << k;
  out << ",date\n";
  for (auto it = draws.rbegin(); it != draws.rend(); ++it) {
    out << it->round;
    for (const int n : it->numbers) out << ',' << n;
    out << ',' << it->bonus << ',' << it->date << '\n';
  }
  return out.str();
}

std::string LottoExcel(const std::vector<Draw>& draws) {
  const int64_t total = static_cast<int64_t>(draws.size());
  // Column 0 counts all draws, then one column per recent window.
  std::array<int64_t, 1 + kRecentWindows.size()> windows{};
  windows[0] = total;
  for (size_t w = 0; w < kRecentWindows.size(); ++w)
    windows[w + 1] = std::min<int64_t>(kRecentWindows[w], total);
  std::array<std::array<int64_t, 1 + kRecentWindows.size()>, kBalls + 1> counts{};
  for (int64_t i = 0; i < total; ++i) {
    const Draw& d = draws[static_cast<size_t>(i)];
    const int64_t age = total - 1 - i;  // 0 for the newest draw
    for (const int n : d.numbers)
      for (size_t w = 0; w < windows.size(); ++w)
        if (age < windows[w]) ++counts[static_cast<size_t>(n)][w];
  }
  std::ostringstream out;
  out << "num,choiceCount,choiceRate,choiceCount_5weeks,choiceRate_5weeks,"
         "choiceCount_10weeks,choiceRate_10weeks\n";
  for (int n = 1; n <= kBalls; ++n) {
    out << n;
    for (size_t w = 0; w < windows.size(); ++w) {
      const int64_t c = counts[static_cast<size_t>(n)][w];
      out << ',' << c << ',' << Rate(c, windows[w]);
    }
    out << '\n';
  }
  return out.str();
}

bool WriteFile(const fs::path& path, const std::string& text) {
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
      std::cerr << "make_tables: cannot write " << temp.string() << '\n';
      std::error_code ec;
      fs::remove(temp, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(temp, path, ec);
  if (ec) {
    std::cerr << "make_tables: cannot replace " << path.string() << ": " << ec.message() << '\n';
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_tables <draws.csv> <tables dir>\n";
    return 2;
  }
  const fs::path input = argv[1];
  const fs::path outDir = argv[2];
  std::vector<Draw> draws;
  try {
    draws = ReadDraws(input);
  } catch (const InputError& e) {
    std::cerr << "make_tables: " << e.message() << "; no table written\n";
    return 1;
  }
  std::error_code ec;
  if (!fs::is_directory(outDir, ec)) {
    std::cerr << "make_tables: " << outDir.string() << " is not a directory\n";
    return 1;
  }
  const std::string db = LottoDb(draws);
  const std::string excel = LottoExcel(draws);
  if (!WriteFile(outDir / "Lotto_DB.csv", db)) return 1;
  if (!WriteFile(outDir / "Lotto_excel.csv", excel)) return 1;
  std::cout << "make_tables: " << draws.size() << " draws (rounds 1-" << draws.back().round
            << ", newest " << draws.back().date << ") -> " << (outDir / "Lotto_DB.csv").string()
            << ", " << (outDir / "Lotto_excel.csv").string() << '\n';
  return 0;
}
