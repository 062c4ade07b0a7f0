// Scripted input for headless runs and tests: "F press NAME", "F print NAME",
// "F pause" and "F resume" (the app goes to the background and comes back),
// "F key K", one command a line, '#' starts a comment. Frames count from 1. A leading
// UTF-8 byte-order mark is not part of the text. "press HouseAdClose" and "press
// HouseAdSkip" press the buttons of the house ad on screen.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace brim {

class Engine;

struct ScriptCommand {
  enum class Kind { Press, Print, Key, Pause, Resume };
  int64_t frame = 0;
  Kind kind = Kind::Press;
  std::string argument;
};

struct ParsedScript {
  std::vector<ScriptCommand> commands;  // in the order of the text
  std::vector<std::string> errors;      // one message for each line not understood
};

// `text` with control characters written as escapes (\n, \t, \r, \x1b) and a backslash
// doubled, so what reaches a terminal cannot move its cursor or change its colours.
std::string EscapeControls(std::string_view text);

// Blank and comment lines are skipped; a line not understood is skipped with a message.
ParsedScript ParseScript(const std::string& text);

class ScriptPlayer {
 public:
  // Commands of one frame run in the order the script gives them.
  explicit ScriptPlayer(std::vector<ScriptCommand> commands);

  // Input of frame `frame`: presses and held keys. Call before the frame runs.
  void BeforeFrame(Engine& engine, int64_t frame, std::ostream& out);
  // Prints of frame `frame`; releases its keys. Call after the frame ran.
  void AfterFrame(Engine& engine, int64_t frame, std::ostream& out);
  int64_t lastFrame() const;
  // How many commands are for frames after `frame`.
  size_t CountAfter(int64_t frame) const;

 private:
  // The commands of `frame`: a range of commands_, which is sorted by frame.
  std::pair<const ScriptCommand*, const ScriptCommand*> At(int64_t frame) const;

  std::vector<ScriptCommand> commands_;
};

}  // namespace brim
