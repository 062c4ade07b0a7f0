/*
 * Prints traces of a running ball machine for a person to read; the few assertions only guard the
 * setup. GoogleTest skips tests whose names start with DISABLED_ unless disabled tests are asked
 * for. Each test builds and boots its own harness, steps the game, and samples balls, result slots
 * and the caught count between steps, so no test relies on another having run.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <map>

#include "draw/Spring.h"
#include "state/DataManager.h"
#include "platform/Object.h"
#include "support/GameHarness.h"

namespace brim {
namespace {

TEST(MachineProbe, DISABLED_Print) {
  test::GameHarness h;
  h.Boot();
  for (int s = 0; s < 30; ++s) {
    h.Advance(1.0);
    const auto balls = h.engine().FindAllWithTag("Ball");
    // Starting bounds lie outside the expected heights; with no balls found they stay as they are
    // and the line shows [99.00, -99.00].
    float minY = 99, maxY = -99;
    for (Object* b : balls) {
      minY = std::min(minY, b->transform().position().y);
      maxY = std::max(maxY, b->transform().position().y);
    }
    std::printf("t=%d balls=%zu y in [%.2f, %.2f]\n", s + 1, balls.size(), minY, maxY);
  }
}

}  // namespace
}  // namespace brim

namespace brim {
namespace {
TEST(MachineProbe, DISABLED_Draw) {
  test::GameHarness h;
  h.Boot();
  h.Advance(15.0);
  EXPECT_TRUE(h.Press("StartButton"));
  const double t0 = h.engine().time().time;
  int lastCount = -1;
  // Stops at the result panel, or after 7200 steps if it never shows, so a stuck machine cannot
  // hang the probe.
  for (int f = 0; f < 60 * 120 && !h.IsActive("FinalResultUI"); ++f) {
    h.Step();
    std::string slots;
    for (int i = 1; i <= 7; ++i) slots += h.TextOf("FinalNumber" + std::to_string(i)) + "|";
    // While no DataManager exists this is -1, equal to lastCount's start value, so nothing is
    // printed until there is a real count.
    const int caught = DataManager::instance ? DataManager::instance->count : -1;
    if (caught != lastCount) {
      std::printf("t=%.1f caught=%d slots=%s\n", h.engine().time().time - t0, caught, slots.c_str());
      lastCount = caught;
    }
  }
  std::printf("done at game %.1f s, result shown %d\n%s", h.engine().time().time - t0,
              h.IsActive("FinalResultUI"), h.Output().c_str());
}
}  // namespace
}  // namespace brim

#include "draw/Catch.h"
#include "platform/physics/Collider.h"
namespace brim {
namespace {
TEST(MachineProbe, DISABLED_CatchPath) {
  test::GameHarness h;
  h.Boot();
  h.Advance(3.0);
  Object* ball = h.engine().Find("1");
  ASSERT_NE(ball, nullptr);
  Catch* c = h.engine().FindIncludingInactive("Catcher")->GetComponent<Catch>();
  h.engine().FindIncludingInactive("Catcher")->SetActive(true);
  // Calls the trigger handler directly, so the catch starts without a physics contact and without
  // pressing the start button.
  c->OnTriggerEnter(*ball->GetComponent<Collider>());
  for (int f = 0; f < 60 * 6; ++f) {
    h.Step();
    // Samples every tenth frame, but each frame from 141 to 199 to show that stretch in full.
    if (f % 10 == 0 || (f > 140 && f < 200)) {
      const Vec3 p = ball->transform().position();
      std::printf("f=%d ball (%.2f, %.2f, %.2f) part z=%.0f slot1=%s\n", f, p.x, p.y, p.z,
                  h.Find("CatchPart")->transform().localEulerAngles().z, h.TextOf("FinalNumber1").c_str());
    }
  }
}
}  // namespace
}  // namespace brim

namespace brim {
namespace {
TEST(MachineProbe, DISABLED_DrawTrace) {
  test::GameHarness h;
  h.Boot();
  h.Advance(15.0);
  EXPECT_TRUE(h.Press("StartButton"));
  const double t0 = h.engine().time().time;
  std::string tracked;
  for (int f = 0; f < 60 * 12; ++f) {
    h.Step();
    // Follows a single ball, one whose first child has become active, and then keeps to it for the
    // rest of the run.
    if (tracked.empty()) {
      for (Object* b : h.engine().FindAllWithTag("Ball"))
        if (b->GetChild(0) && b->GetChild(0)->activeSelf()) tracked = b->name;
    }
    // Looks the ball up by name on each frame instead of keeping a pointer, which would dangle
    // once the object is destroyed.
    Object* b = tracked.empty() ? nullptr : h.engine().Find(tracked);
    if (b && f % 5 == 0) {
      const Vec3 p = b->transform().position();
      std::printf("t=%.2f ball %s (%.2f, %.2f, %.2f) parent=%s wheel=%.0f scale=%.1f\n", h.engine().time().time - t0,
                  tracked.c_str(), p.x, p.y, p.z, b->parent() ? b->parent()->name.c_str() : "-",
                  h.Find("CatchPart")->transform().localEulerAngles().z, h.engine().time().timeScale);
    }
    // A name was chosen but no longer resolves: the ball has left the scene, so print the log and
    // end the trace.
    if (!tracked.empty() && !b) { std::printf("ball gone at %.2f\n%s", h.engine().time().time - t0, h.Output().c_str()); break; }
  }
}
}  // namespace
}  // namespace brim

#include <fstream>
#include <sstream>
namespace brim {
namespace {
// Compares catcher heights by the mean game time between catches, running the same three seeds at
// each height on a rewritten copy of the config.
TEST(MachineProbe, DISABLED_CatchRate) {
  std::ifstream in(std::string(BRIM_SOURCE_ASSETS_DIR) + "/config/main2.toml");
  std::stringstream text;
  text << in.rdbuf();
  const char* env = std::getenv("PROBE_SET");  // "key=value;key=value"
  for (const char* y : {"2.35", "2.45", "2.55", "2.65"}) {
    std::string cfg = text.str();
    // Replaces the whole line of the first match, so anything after the old value goes too. The
    // key must follow a newline and be written "key = "; a key that isn't found leaves the text
    // unchanged.
    auto set = [&cfg](const std::string& key, const std::string& value) {
      const auto at = cfg.find("\n" + key + " = ");
      if (at == std::string::npos) return;
      const auto end = cfg.find('\n', at + 1);
      cfg.replace(at + 1, end - at - 1, key + " = " + value);
    };
    set("catcherY", y);
    // Applied after catcherY, so these pairs have the last word: "a=1;b=2" sets a to 1, then b to
    // 2.
    if (env) {
      std::string all = env;
      std::stringstream ss(all);
      std::string kv;
      while (std::getline(ss, kv, ';')) set(kv.substr(0, kv.find('=')), kv.substr(kv.find('=') + 1));
    }
    double sum = 0;
    int n = 0, faults = 0;
    for (int seed = 1; seed <= 3; ++seed) {
      test::GameHarness h;
      test::TempDir assets;
      assets.Write("config/main2.toml", cfg);
      h.SetAssetsOverride(assets.path());
      // The seed and the assets override both go in before Boot, so that startup already runs
      // under them.
      h.services().random.InitState(seed);
      h.Boot();
      h.Advance(15.0);
      h.Press("StartButton");
      const double t0 = h.engine().time().time;
      double last = t0;
      int seen = 0;
      while (h.engine().time().time - t0 < 90 && seen < 7) {
        h.Step();
        const int c = DataManager::instance->count;
        // Adds the time since the previous catch, or since the press for the first. With a press
        // at 100 s and catches at 104 and 110, it adds 4 and then 6.
        if (c > seen) {
          sum += h.engine().time().time - last;
          last = h.engine().time().time;
          ++n;
          seen = c;
        }
        // A falling count is tallied as a fault, and seen follows it down so the next rise
        // registers as a catch. The interval clock is not reset.
        if (c < seen) { ++faults; seen = c; }
      }
      std::printf("  catcherY %s seed %d: %d catches, slots %s %s %s\n", y, seed, seen, h.TextOf("FinalNumber1").c_str(),
                  h.TextOf("FinalNumber2").c_str(), h.TextOf("FinalNumber3").c_str());
    }
    // Prints -1 as the mean when no seed produced a catch, which avoids dividing by zero.
    std::printf("catcherY %s: mean interval %.2f s over %d catches, faults %d\n", y, n ? sum / n : -1.0, n, faults);
  }
}
}  // namespace
}  // namespace brim

namespace brim {
namespace {
TEST(MachineProbe, DISABLED_RetryTrace) {
  test::GameHarness h;
  h.Boot();
  h.Advance(15.0);
  h.Press("StartButton");
  const double t0 = h.engine().time().time;
  std::map<std::string, int> caughtAt;
  for (int f = 0; f < 60 * 60; ++f) {
    h.Step();
    for (Object* b : h.engine().FindAllWithTag("Ball")) {
      // An active first child marks a catch; the map lets each name be reported once, at the first
      // frame it is noticed.
      if (b->GetChild(0) && b->GetChild(0)->activeSelf() && !caughtAt.count(b->name)) {
        caughtAt[b->name] = f;
        std::printf("t=%.1f caught %s (count %d)\n", h.engine().time().time - t0, b->name.c_str(), DataManager::instance->count);
      }
    }
    // Every 300 frames, lists where the balls caught so far are now, passing over names that no
    // longer resolve.
    if (f % 300 == 0) {
      for (auto& [name, at] : caughtAt) {
        Object* b = h.engine().Find(name);
        if (!b) continue;
        const Vec3 p = b->transform().position();
        auto* s = b->GetComponent<Spring>();
        std::printf("   t=%.1f %s at (%.2f, %.2f, %.2f) %s parent=%s\n", h.engine().time().time - t0, name.c_str(), p.x, p.y, p.z,
                    s->BS == BallState::final ? "final" : "shake", b->parent() ? b->parent()->name.c_str() : "-");
      }
    }
  }
  std::printf("%s", h.Output().c_str());
}
}  // namespace
}  // namespace brim

#include <deque>
namespace brim {
namespace {
TEST(MachineProbe, DISABLED_SecondTime) {
  test::GameHarness h;
  // A fixed seed set before Boot keeps the random draws the same from run to run.
  h.services().random.InitState(11);
  h.Boot();
  h.Step();
  h.Advance(3.0);
  h.Press("IntroEnterButton");
  h.Advance(12.0);
  h.Press("StartButton");
  // Recent positions by ball name, recorded only while the ball is in its final state and capped
  // at 2000 entries, oldest dropped first.
  std::map<std::string, std::deque<std::string>> hist;
  for (int f = 0; f < 60 * 600; ++f) {
    h.Step();
    for (Object* b : h.engine().FindAllWithTag("Ball")) {
      auto* s = b->GetComponent<Spring>();
      if (s->BS != BallState::final) continue;
      const Vec3 p = b->transform().position();
      char buf[128];
      std::snprintf(buf, sizeof buf, "f=%d (%.2f, %.2f, %.2f)", f, p.x, p.y, p.z);
      auto& d = hist[b->name];
      d.push_back(buf);
      if (d.size() > 2000) d.pop_front();
    }
    // Waits for a log line containing "second time", then prints that ball's history and ends the
    // test.
    for (const auto& l : h.log().Lines()) {
      if (l.text.find("second time") == std::string::npos) continue;
      std::printf("%s\n", l.text.c_str());
      // The name runs from the sixth character to the next space: a line starting "Ball 12 " would
      // give "12".
      const std::string name = l.text.substr(5, l.text.find(' ', 5) - 5);
      for (auto& e : hist[name]) std::printf("  %s\n", e.c_str());
      return;
    }
    // Starts another round when one finishes, so the search can span many rounds within its 36000
    // steps.
    if (h.IsActive("FinalResultUI")) { h.Press("RetryButton"); }
  }
}
}  // namespace
}  // namespace brim
