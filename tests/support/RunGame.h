// A whole run of the game from command-line arguments, its output and log captured.
#pragma once

#include <string>
#include <vector>

namespace brim::test {

struct RunResult {
  int status;
  std::string out;  // what the game printed
  std::string err;  // its log and complaints
};

// Parses the arguments (a parse error fails the test) and runs the game with them.
RunResult RunWith(const std::vector<std::string>& args);

}  // namespace brim::test
