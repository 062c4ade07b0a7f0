// The table reader on any text: rows, cells and the typed getters.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "state/CSVReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  brim::CSVReader::ForEachRow(text, [](const brim::TableRow& row, size_t index) {
    for (const auto& [column, value] : row) {
      (void)value;
      brim::CSVReader::GetInt(row, column);
      brim::CSVReader::GetFloat(row, column);
      brim::CSVReader::GetString(row, column);
    }
    return index < 100000;
  });
  brim::CSVReader::SplitLines(text);
  return 0;
}
