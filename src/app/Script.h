// Scripted input for headless runs and tests: "F press NAME", "F print NAME",
// "F key K", one command a line, '#' starts a comment. Frames count from 1.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace brim {

class Engine;

struct ScriptCommand {
  enum class Kind { Press, Print, Key };
  int64_t frame = 0;
  Kind kind = Kind::Press;
  std::string argument;
};

// Bad lines are skipped, each with a message in `errors`.
std::vector<ScriptCommand> ParseScript(const std::string& text, std::vector<std::string>& errors);

class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}

  // Input of frame `frame`: presses and held keys. Call before the frame runs.
  void BeforeFrame(Engine& engine, int64_t frame, std::ostream& out);
  // Prints of frame `frame`; releases its keys. Call after the frame ran.
  void AfterFrame(Engine& engine, int64_t frame, std::ostream& out);
  int64_t lastFrame() const;

 private:
  std::vector<ScriptCommand> commands_;
};

}  // namespace brim
