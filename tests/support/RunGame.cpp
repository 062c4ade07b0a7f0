#include "support/RunGame.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/CommandLine.h"
#include "app/Run.h"
#include "support/StandIns.h"

namespace brim::test {

RunResult RunWith(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"brimvale"};
  // A test's run fetches no results unless it names a feed (its own local server).
  bool feedNamed = false;
  for (const auto& a : args) feedNamed = feedNamed || a == "--results-url";
  if (!feedNamed) argv.insert(argv.end(), {"--results-url", "none"});
  for (const auto& a : args) argv.push_back(a.c_str());
  Options options;
  std::string error;
  EXPECT_TRUE(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), options, error))
      << error;
  std::ostringstream out, err;
  // No desktop programs: a run's quit schedules notifications, which must stay on paper.
  FakePrograms programs;
  const int status = RunGame(options, BRIM_BINARY_DIR "/brimvale", out, err, &programs);
  return {status, out.str(), err.str()};
}

}  // namespace brim::test
