#include "app/Autoplay.h"

#include <charconv>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/Widgets.h"

namespace brim {

namespace {
const char* const kFaultToasts[] = {"추첨 중 에러로 인해 자동 재시작됩니다.",
                                    "The machine had a fault and restarted automatically."};

std::string TextOf(const Engine& engine, const std::string& name) {
  const Object* o = engine.FindIncludingInactive(name);
  const Text* t = o ? o->GetComponent<Text>() : nullptr;
  return t ? t->text() : std::string();
}

int ParseBall(const std::string& text) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  return ec == std::errc() && end == text.data() + text.size() ? n : 0;
}
}  // namespace

Autoplay::Autoplay(Engine& engine, int draws, std::ostream& out, FairnessReport& report,
                   double stallSeconds)
    : engine_(engine), draws_(draws), out_(out), report_(report), stallSeconds_(stallSeconds) {
  engine_.AddTextObserver([this](const Text& text) {
    if (text.object().name != "DebugMessage") return;
    for (const char* fault : kFaultToasts)
      if (text.text() == fault) report_.AddFault();
  });
}

bool Autoplay::Press(const char* name) {
  const Object* o = engine_.Find(name);
  return o && TouchInput::Press(engine_, name);
}

bool Autoplay::AfterFrame() {
  if (done()) return true;
  const double now = engine_.time().time;
  switch (phase_) {
    case Phase::WaitForMenu:
      // As a person would: wait out the start-up logo, enter from the intro, then start.
      if (engine_.Find("StartUpUI")) return false;
      if (Press("IntroEnterButton")) return false;
      if (Press("StartButton")) {
        phase_ = Phase::Drawing;
        drawStart_ = now;
      }
      return false;
    case Phase::Drawing: {
      // Found once (it lives as long as the scene), then only its activity is read.
      if (!resultPanel_) resultPanel_ = engine_.FindIncludingInactive("FinalResultUI");
      const Object* panel = resultPanel_.Get();
      if (panel && panel->activeInHierarchy()) {
        stallsInARow_ = 0;
        RecordDraw();
        if (done()) return true;
        Press("RetryButton");
        drawStart_ = engine_.time().time;
        return false;
      }
      if (now - drawStart_ > stallSeconds_) {
        report_.AddFault();
        if (++stallsInARow_ >= kMaxStallsInARow) {
          Log::Error("autoplay: no result after " +
                     std::to_string(static_cast<int>(stallSeconds_)) + " s of game time, " +
                     std::to_string(stallsInARow_) + " draws in a row; stopping");
          return true;
        }
        Log::Warning("autoplay: no result after " +
                     std::to_string(static_cast<int>(stallSeconds_)) +
                     " s of game time; resetting the draw");
        Press("IngResetButton");
        drawStart_ = now;
      }
      return false;
    }
  }
  return false;
}

void Autoplay::RecordDraw() {
  DrawRecord draw;
  // The set as the result panel shows it.
  for (int i = 0; i < 6; ++i)
    draw.mainNumbers[static_cast<size_t>(i)] =
        ParseBall(TextOf(engine_, "FinalResultNumber" + std::to_string(i + 1)));
  draw.bonus = ParseBall(TextOf(engine_, "FinalResultLuckyNumber"));
  const std::string rate = TextOf(engine_, "FinalResultRate");
  draw.gameSeconds = engine_.time().time - drawStart_;
  // As a player does: save from the result panel and close the message it brings.
  if (!Press("ResultSaveButton") || !Press("SaveSuccessCloseButton"))
    Log::Warning("autoplay: draw " + std::to_string(played_ + 1) + " could not be saved");
  ++played_;
  report_.Add(draw);
  out_ << "draw " << played_ << ":";
  for (int n : draw.mainNumbers) out_ << " " << n;
  // Flushed as the other event lines are: whoever reads the run sees each draw as it ends.
  out_ << " bonus " << draw.bonus << " rate " << rate << std::endl;
}

}  // namespace brim
