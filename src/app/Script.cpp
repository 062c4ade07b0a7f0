/*
 * Turns script text into commands tied to frame numbers and plays them around the engine's frames.
 * ParseScript reads one command per line and collects a message for each line it rejects, so one
 * bad line does not lose the others. ScriptPlayer sorts the commands by frame, and its lookups are
 * binary searches that rely on that order. For each frame the caller runs BeforeFrame, the
 * engine's frame and then AfterFrame with the same number: input goes in first, and texts are
 * printed once the frame has acted on it.
 */
#include "app/Script.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Object.h"
#include "platform/ui/HouseAd.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/Widgets.h"

namespace brim {

namespace {
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
}  // namespace

// Backslashes are doubled so that an escape in the output cannot be confused with the same
// characters in the input. Bytes from 0x80 up pass unchanged, which keeps UTF-8 text readable.
std::string EscapeControls(std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    // Where char is signed, a UTF-8 byte would be negative, pass the test for < 0x20 and be
    // escaped as a control.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\\') {
      out += "\\\\";
    } else if (c < 0x20 || c == 0x7f) {
      out += c == '\n' ? "\\n" : c == '\t' ? "\\t" : c == '\r' ? "\\r" : "";
      if (c != '\n' && c != '\t' && c != '\r') {
        // Byte 0x1b gives \x1b: the high half is 1, the low half 11, which is 'b'.
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 15];
      }
    } else {
      out += ch;
    }
  }
  return out;
}

ParsedScript ParseScript(const std::string& text) {
  ParsedScript parsed;
  // A byte order mark left in place would stick to the first frame number and make that line
  // unreadable.
  std::istringstream in(
      text.compare(0, kUtf8Bom.size(), kUtf8Bom) == 0 ? text.substr(kUtf8Bom.size()) : text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // The cut is made at the first '#' wherever it stands, so no argument can contain one.
    if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string frameText, verb;
    if (!(words >> frameText)) continue;  // blank or comment
    std::string argument;
    words >> verb;
    std::getline(words >> std::ws, argument);
    while (!argument.empty() && (argument.back() == ' ' || argument.back() == '\t'))
      argument.pop_back();
    ScriptCommand cmd;
    auto [ptr, ec] =
        std::from_chars(frameText.data(), frameText.data() + frameText.size(), cmd.frame);
    // The whole word must be a number in range: "12x" stops before its end, and an overflow sets
    // ec. Frames count from 1.
    const bool frameOk =
        ec == std::errc() && ptr == frameText.data() + frameText.size() && cmd.frame >= 1;
    if (verb == "press")
      cmd.kind = ScriptCommand::Kind::Press;
    else if (verb == "print")
      cmd.kind = ScriptCommand::Kind::Print;
    else if (verb == "key")
      cmd.kind = ScriptCommand::Kind::Key;
    else if (verb == "pause" || verb == "resume")
      cmd.kind = verb == "pause" ? ScriptCommand::Kind::Pause : ScriptCommand::Kind::Resume;
    else
      verb.clear();
    const bool takesArgument =
        cmd.kind != ScriptCommand::Kind::Pause && cmd.kind != ScriptCommand::Kind::Resume;
    // The last test rejects both mismatches: "press" without an argument (true == true) and
    // "pause" with one (false == false).
    if (!frameOk || verb.empty() || argument.empty() == takesArgument) {
      parsed.errors.push_back("script line " + std::to_string(lineNo) +
                              " not understood: " + EscapeControls(line));
      continue;
    }
    if (cmd.kind == ScriptCommand::Kind::Key && !IsKeyName(argument)) {
      parsed.errors.push_back("script line " + std::to_string(lineNo) + ": no key is named \"" +
                              EscapeControls(argument) +
                              "\" (keys: A-Z, 0-9, F1-F12, Escape, Space, Return, ...)");
      continue;
    }
    cmd.argument = argument;
    parsed.commands.push_back(std::move(cmd));
  }
  return parsed;
}

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {
  // The sort is stable, so commands for the same frame keep their script order.
  std::stable_sort(
      commands_.begin(), commands_.end(),
      [](const ScriptCommand& a, const ScriptCommand& b) { return a.frame < b.frame; });
}

// The range is half open and empty when nothing is due. With frames 3, 5, 5, 9, At(5) spans
// indexes 1 to 3 and At(4) starts and ends at 1.
std::pair<const ScriptCommand*, const ScriptCommand*> ScriptPlayer::At(int64_t frame) const {
  const auto byFrame = [](const ScriptCommand& c, int64_t f) { return c.frame < f; };
  const auto first = std::lower_bound(commands_.begin(), commands_.end(), frame, byFrame);
  auto last = first;
  while (last != commands_.end() && last->frame == frame) ++last;
  return {commands_.data() + (first - commands_.begin()),
          commands_.data() + (last - commands_.begin())};
}

namespace {

// The house ad's buttons are no objects of a scene: "HouseAdClose" and "HouseAdSkip"
// press them as a touch would (skip only while the ad offers it). False for other names.
bool PressHouseAd(Engine& engine, const std::string& name, std::ostream& out) {
  if (name != "HouseAdClose" && name != "HouseAdSkip") return false;
  ScreenAd* ad = house_ad::OnScreen(engine.services());
  if (!ad || (name == "HouseAdSkip" && !ad->CanSkip()))
    out << "script: cannot press " << EscapeControls(name) << "\n";
  else if (name == "HouseAdSkip")
    ad->Skip();
  else
    ad->Close();
  // True even when the press was refused, so the caller does not go on to look for a scene object
  // of that name.
  return true;
}

}  // namespace

void ScriptPlayer::BeforeFrame(Engine& engine, int64_t frame, std::ostream& out) {
  const auto [first, last] = At(frame);
  for (const ScriptCommand* c = first; c != last; ++c) {
    if (c->kind == ScriptCommand::Kind::Key) {
      engine.input().SetKeyHeld(c->argument, true);
    } else if (c->kind == ScriptCommand::Kind::Press) {
      if (PressHouseAd(engine, c->argument, out)) continue;
      if (!TouchInput::Press(engine, c->argument))
        out << "script: cannot press " << EscapeControls(c->argument) << "\n";
    } else if (c->kind == ScriptCommand::Kind::Pause || c->kind == ScriptCommand::Kind::Resume) {
      engine.Pause(c->kind == ScriptCommand::Kind::Pause);
    }
  }
}

void ScriptPlayer::AfterFrame(Engine& engine, int64_t frame, std::ostream& out) {
  const auto [first, last] = At(frame);
  for (const ScriptCommand* c = first; c != last; ++c) {
    // Releases what BeforeFrame pressed, so a key is held for one frame.
    if (c->kind == ScriptCommand::Kind::Key) {
      engine.input().SetKeyHeld(c->argument, false);
    } else if (c->kind == ScriptCommand::Kind::Print) {
      const Object* o = engine.FindIncludingInactive(c->argument);
      const Text* t = o ? o->GetComponent<Text>() : nullptr;
      // Control characters (an escape sequence in a name or a text) reach the terminal escaped.
      out << "text " << EscapeControls(c->argument) << ": "
          << (t ? EscapeControls(t->text()) : std::string("(no text)")) << "\n";
    }
  }
}

int64_t ScriptPlayer::lastFrame() const { return commands_.empty() ? 0 : commands_.back().frame; }

// With frames 3, 5, 5, 9, CountAfter(5) is 4 - 3 = 1: commands on the given frame itself are not
// counted.
size_t ScriptPlayer::CountAfter(int64_t frame) const {
  const auto byFrame = [](int64_t f, const ScriptCommand& c) { return f < c.frame; };
  return static_cast<size_t>(commands_.end() -
                             std::upper_bound(commands_.begin(), commands_.end(), frame, byFrame));
}

}  // namespace brim
