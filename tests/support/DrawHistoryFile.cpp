/*
 * Reads the draw history CSV into rows by position, skipping the header line, the dates and empty
 * lines.
 */
#include "support/DrawHistoryFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace brim::test {

std::vector<HistoryRow> ReadDrawHistoryFile() {
  std::vector<HistoryRow> rows;
  std::ifstream in(BRIM_DRAWS_CSV);
  if (!in) {
    // ADD_FAILURE marks the test as failed but does not stop it, so the caller goes on with no
    // rows.
    ADD_FAILURE() << "no draw history at " << BRIM_DRAWS_CSV;
    return rows;
  }
  std::string line;
  std::getline(in, line);  // round,date,n1,n2,n3,n4,n5,n6,bonus
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::stringstream cells(line);
    std::string cell;
    HistoryRow row;
    std::getline(cells, cell, ',');
    row.round = std::stoi(cell);
    std::getline(cells, cell, ',');  // the date
    // Seven cells follow the date: the six main numbers, then the bonus.
    for (int32_t& n : row.numbers) {
      std::getline(cells, cell, ',');
      n = std::stoi(cell);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace brim::test
