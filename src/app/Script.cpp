#include "app/Script.h"

#include <charconv>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Widgets.h"

namespace brim {

std::vector<ScriptCommand> ParseScript(const std::string& text, std::vector<std::string>& errors) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string frameText, verb;
    if (!(words >> frameText)) continue;  // blank or comment
    std::string argument;
    words >> verb;
    std::getline(words >> std::ws, argument);
    while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t')) argument.pop_back();
    ScriptCommand cmd;
    auto [ptr, ec] = std::from_chars(frameText.data(), frameText.data() + frameText.size(), cmd.frame);
    const bool frameOk = ec == std::errc() && ptr == frameText.data() + frameText.size() && cmd.frame >= 1;
    if (verb == "press") cmd.kind = ScriptCommand::Kind::Press;
    else if (verb == "print") cmd.kind = ScriptCommand::Kind::Print;
    else if (verb == "key") cmd.kind = ScriptCommand::Kind::Key;
    else verb.clear();
    if (!frameOk || verb.empty() || argument.empty()) {
      errors.push_back("script line " + std::to_string(lineNo) + " not understood: " + line);
      continue;
    }
    cmd.argument = argument;
    out.push_back(std::move(cmd));
  }
  return out;
}

void ScriptPlayer::BeforeFrame(Engine& engine, int64_t frame, std::ostream& out) {
  for (const ScriptCommand& c : commands_) {
    if (c.frame != frame) continue;
    if (c.kind == ScriptCommand::Kind::Key) {
      engine.input().SetKeyHeld(c.argument, true);
    } else if (c.kind == ScriptCommand::Kind::Press) {
      if (!engine.Press(c.argument)) out << "script: cannot press " << c.argument << "\n";
    }
  }
}

void ScriptPlayer::AfterFrame(Engine& engine, int64_t frame, std::ostream& out) {
  for (const ScriptCommand& c : commands_) {
    if (c.frame != frame) continue;
    if (c.kind == ScriptCommand::Kind::Key) {
      engine.input().SetKeyHeld(c.argument, false);
    } else if (c.kind == ScriptCommand::Kind::Print) {
      const Object* o = engine.FindIncludingInactive(c.argument);
      const Text* t = o ? o->GetComponent<Text>() : nullptr;
      out << "text " << c.argument << ": " << (t ? t->text() : std::string("(no text)")) << "\n";
    }
  }
}

int64_t ScriptPlayer::lastFrame() const {
  int64_t last = 0;
  for (const ScriptCommand& c : commands_) last = std::max(last, c.frame);
  return last;
}

}  // namespace brim
