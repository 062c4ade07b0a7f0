/*
 * Builds small scenes and drives the engine frame by frame with RunFrame, then compares what
 * happened with what was expected. Every test registers a scene builder, loads it with
 * LoadSceneNow, and then runs frames or changes objects directly. Lifecycle calls reach the test
 * through Recorder components, which append to the fixture's record by way of the global gRecord.
 * Other tests keep pointers to components, taken inside the builder, and read their counters or
 * results afterwards. With frames of 1/60 s at time scale 1 there is one physics step a frame, and
 * the expected counts rest on that.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Services.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/Widgets.h"

namespace brim {
namespace {

// Points at the running test's record from SetUp to TearDown and is null outside that span. The
// fixture's engine is destroyed after TearDown, so hooks called during its destruction are dropped
// by Note.
std::vector<std::string>* gRecord = nullptr;

// Appends "<object>.<hook>" for every lifecycle call it receives.
class Recorder : public ComponentOf<Recorder> {
 public:
  BRIM_COMPONENT(Recorder)
  explicit Recorder(int order = 0) : order_(order) {}
  // A lower value goes first: "early" at -5 wakes before "late" at 5, although "late" is created
  // first.
  int ExecutionOrder() const override { return order_; }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void OnDisable() override { Note("OnDisable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override {
    if (recordSteps) Note("FixedUpdate");
  }
  void Update() override {
    if (recordSteps) Note("Update");
  }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void OnDestroy() override { Note("OnDestroy"); }
  // Off by default, so the two per-frame hooks leave no entries. In the lifecycle test only "late"
  // turns it on, which is why only "late" shows FixedUpdate and Update there.
  bool recordSteps = false;

 private:
  void Note(const char* hook) {
    // The name is read at the time of the call, so an object renamed after Instantiate has its
    // Awake under the old name and its later hooks under the new one.
    if (gRecord) gRecord->push_back(object().name + "." + hook);
  }
  int order_;
};

// Members are built in the order they stand: services must exist before the engine that is
// constructed from it. Destruction runs the other way, so the engine goes first, while record and
// services are still there.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { gRecord = &record; }
  void TearDown() override { gRecord = nullptr; }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
  }
  std::vector<std::string> record;
  Services services;
  Engine engine{services};
};

TEST_F(EngineTest, LifecycleCallsComeInTheDocumentedOrder) {
  engine.RegisterScene("s", [](Scene& s) {
    s.CreateObject("late").AddComponent<Recorder>(5).recordSteps = true;
    s.CreateObject("early").AddComponent<Recorder>(-5);
    Object& off = s.CreateObject("off");
    off.AddComponent<Recorder>();
    // Switched off inside the builder, before any Awake has run, so "off" leaves no entry while
    // the scene loads. Its Awake and OnEnable come later, inside the first SetActive(true).
    off.SetActive(false);
  });
  engine.LoadSceneNow("s");
  // The markers split the record by cause, so the comparison also shows which call or frame
  // produced each hook.
  record.push_back("-- loaded");
  Frame();
  record.push_back("-- frame 1");
  engine.Find("late")->SetActive(false);
  engine.FindIncludingInactive("off")->SetActive(true);
  record.push_back("-- toggled");
  // "off" gets its Start in this frame, not at activation. "early" has had its Start and gets no
  // second one, and "late" is inactive, so it adds nothing.
  Frame();
  engine.Pause(true);
  engine.Pause(false);
  engine.DeliverQuit();
  engine.DeliverQuit();  // once per run
  // OnDisable is recorded during this call, before the marker; OnDestroy follows only when the
  // next frame runs.
  engine.Destroy(*engine.Find("early"));
  record.push_back("-- destroy asked");
  Frame();

  const std::vector<std::string> expected = {
      "early.Awake",    "early.OnEnable", "late.Awake",      "late.OnEnable",
      "-- loaded",      "early.Start",    "late.Start",      "late.FixedUpdate",
      "late.Update",    "-- frame 1",     "late.OnDisable",  "off.Awake",
      "off.OnEnable",   "-- toggled",     "off.Start",       "early.Pause",
      "off.Pause",      "early.Resume",   "off.Resume",      "early.Pause",
      "off.Pause",  // the quit sends the app to the background first
      "early.Quit",     "off.Quit",       "early.OnDisable", "-- destroy asked",
      "early.OnDestroy"};
  EXPECT_EQ(record, expected);
}

// Counts the physics steps it is given.
struct StepCounter : ComponentOf<StepCounter> {
  BRIM_COMPONENT(StepCounter)
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

TEST_F(EngineTest, FixedStepsFollowTheTimeScale) {
  StepCounter* counter = nullptr;
  engine.RegisterScene(
      "s", [&](Scene& s) { counter = &s.CreateObject("c").AddComponent<StepCounter>(); });
  engine.LoadSceneNow("s");
  Frame(60);
  EXPECT_EQ(counter->steps, 60);
  // Each frame now covers 3/60 s of game time, so 60 frames make 180 steps of unchanged length.
  engine.time().timeScale = 3.0f;
  Frame(60);
  EXPECT_EQ(counter->steps, 60 + 180);  // three steps a frame, never one long one
  engine.time().timeScale = 0.8f;
  Frame(60);
  // 60 frames at 0.8 of a step each come to 48 steps. Some frames take no step at all, and the
  // unused fraction has to carry over to the next frame.
  EXPECT_EQ(counter->steps, 240 + 48);
  EXPECT_NEAR(engine.time().time, 1.0 + 3.0 + 0.8, 1e-6);  // 0.8 is a float scale
  // Real time ignores the scale: three runs of 60 frames at 1/60 s make 3 s.
  EXPECT_NEAR(engine.time().unscaledTime, 3.0, 1e-9);
}

// A slow screen's long frames: game time advances only by the physics steps a frame may
// take, so a wait counted in game time always sees that much simulated machine.
TEST_F(EngineTest, LongFramesNeverRunGameTimeAheadOfThePhysics) {
  // The counter and the engine's clocks run on through all the cases without a reset, so drift
  // left by one case would still show in the next.
  StepCounter* counter = nullptr;
  engine.RegisterScene(
      "s", [&](Scene& s) { counter = &s.CreateObject("c").AddComponent<StepCounter>(); });
  engine.LoadSceneNow("s");
  struct Case {
    float scale;
    double frame;  // real seconds
    int maxSubsteps;
  };
  // Most rows ask for more steps than the limit: scale 3 with a 0.25 s frame is 0.75 s of game
  // time, or 45 steps against 8. The row with limit 0 tries the lowest setting, and the last row,
  // at 3 steps a frame, stays under the limit.
  const Case cases[] = {{3.0f, 0.25, 8}, {1.0f, 1.0, 8}, {3.0f, 1.0 / 12.0, 8},
                        {0.8f, 2.0, 8},  {1.0f, 0.5, 0}, {3.0f, 1.0 / 60.0, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE("scale " + std::to_string(c.scale) + " frame " + std::to_string(c.frame));
    engine.time().timeScale = c.scale;
    engine.time().maxSubsteps = c.maxSubsteps;
    const double unscaledBefore = engine.time().unscaledTime;
    for (int i = 0; i < 30; ++i) engine.RunFrame(c.frame);
    const double step = engine.time().fixedDeltaTime;
    // Game time and the steps taken agree to less than one step, and stay so.
    EXPECT_NEAR(engine.time().time, counter->steps * step, step);
    // A limit of 0 still lets a frame take one step, hence the max with 1. For a limit of 8 the
    // bound is 8 steps of game time.
    EXPECT_LE(engine.time().deltaTime, std::max(1, c.maxSubsteps) * step + 1e-6);
    // Real time is counted in full even where game time is held back: 30 frames of 0.25 s add 7.5
    // s.
    EXPECT_NEAR(engine.time().unscaledTime - unscaledBefore, 30 * c.frame, 1e-9);
  }
  // fixedTime moves in whole steps only, so it must match the count closely, while time above may
  // differ by part of a step.
  EXPECT_NEAR(engine.time().fixedTime, counter->steps * engine.time().fixedDeltaTime, 1e-9);
}

// Its sequences are coroutines that report through pointers passed in by the test, so the
// variables behind those pointers must outlive the sequence.
class Waiter : public ComponentOf<Waiter> {
 public:
  BRIM_COMPONENT(Waiter)
  Sequence WaitAndMark(float seconds, int* doneFrame) {
    co_await WaitSeconds{seconds};
    *doneFrame = static_cast<int>(engine().time().frameCount);
  }
  // Notes the frame number after each kind of wait. NextFrame and then EndOfFrame both resume
  // within one frame, so the two numbers are equal.
  Sequence Frames(std::vector<std::string>* out) {
    out->push_back("begin");
    co_await NextFrame{};
    out->push_back("next frame " + std::to_string(engine().time().frameCount));
    co_await EndOfFrame{};
    out->push_back("end of frame " + std::to_string(engine().time().frameCount));
  }
};

TEST_F(EngineTest, SequencesWaitGameTimeUnderAChangingTimeScale) {
  Waiter* w = nullptr;
  engine.RegisterScene("s", [&](Scene& s) { w = &s.CreateObject("w").AddComponent<Waiter>(); });
  engine.LoadSceneNow("s");
  int doneAt = 0;
  // The wait is for 1 s of game time, and the scale changes halfway through. The sequence must
  // therefore count scaled time as it passes, not fix a real end time at the start.
  w->StartSequence(w->WaitAndMark(1.0f, &doneAt));
  Frame(30);  // half of the second
  EXPECT_EQ(doneAt, 0);
  engine.time().timeScale = 3.0f;  // the remaining 0.5 s takes 10 frames now
  // At scale 3 a frame adds 0.05 s, so nine frames bring the wait to 0.5 + 0.45 = 0.95 s, still
  // short of its end.
  Frame(9);
  EXPECT_EQ(doneAt, 0);
  Frame();  // 1/60 summed in binary lands a hair under 1.0: the wait still ends here
  // The sequence stored frameCount when it resumed: 30 frames at scale 1 and 10 at scale 3.
  EXPECT_EQ(doneAt, 40);

  std::vector<std::string> steps;
  w->StartSequence(w->Frames(&steps));
  Frame();
  EXPECT_EQ(steps, (std::vector<std::string>{"begin", "next frame 41", "end of frame 41"}));
}

TEST_F(EngineTest, SequencesEndWhenStoppedOrWithTheirObject) {
  Waiter* a = nullptr;
  Waiter* b = nullptr;
  engine.RegisterScene("s", [&](Scene& s) {
    a = &s.CreateObject("a").AddComponent<Waiter>();
    b = &s.CreateObject("b").AddComponent<Waiter>();
  });
  engine.LoadSceneNow("s");
  // Each stays 0 unless its sequence runs to its end, because WaitAndMark writes only after the
  // wait.
  int stopped = 0, hidden = 0, destroyed = 0, kept = 0;
  const SequenceHandle h = a->StartSequence(a->WaitAndMark(0.1f, &stopped));
  a->StartSequence(a->WaitAndMark(0.1f, &kept));
  b->StartSequence(b->WaitAndMark(0.1f, &hidden));
  // Stopping by handle ends that one sequence; the second one on the same object goes on and sets
  // kept.
  a->StopSequence(h);
  // Deactivating the object ends its sequence for good. Activating it again does not resume the
  // wait, so hidden stays 0.
  b->object().SetActive(false);
  b->object().SetActive(true);
  Waiter* c = &engine.activeScene()->CreateObject("c").AddComponent<Waiter>();
  c->StartSequence(c->WaitAndMark(0.1f, &destroyed));
  engine.Destroy(c->object());
  // 30 frames are 0.5 s, well past the 0.1 s waits. A value still 0 then means the sequence was
  // ended, not that it is still waiting.
  Frame(30);
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(destroyed, 0);
  EXPECT_GT(kept, 0);
  EXPECT_EQ(engine.sequences().RunningCount(), 0);
}

TEST_F(EngineTest, DestructionWaitsForTheEndOfTheFrame) {
  // Destroys the victim from inside its own Update and looks it up again straight away, which
  // shows that the object outlives the Destroy call.
  struct Killer : ComponentOf<Killer> {
    BRIM_COMPONENT(Killer)
    void Update() override {
      if (Object* v = engine().Find("victim")) {
        engine().Destroy(*v);
        stillThere = engine().FindIncludingInactive("victim") != nullptr;
        // The reference is taken after Destroy but while the object still exists. It tests false
        // once the object is gone, so the test can ask about the victim without touching a dead
        // pointer.
        victimRef = Ref<Object>(v);
      }
    }
    bool stillThere = false;
    Ref<Object> victimRef;
  };
  Killer* k = nullptr;
  engine.RegisterScene("s", [&](Scene& s) {
    k = &s.CreateObject("killer").AddComponent<Killer>();
    s.CreateObject("victim").AddComponent<Recorder>();
  });
  engine.LoadSceneNow("s");
  Frame();
  EXPECT_TRUE(k->stillThere);
  EXPECT_FALSE(k->victimRef);  // gone once the frame ended
  EXPECT_EQ(record.back(), "victim.OnDestroy");
}

TEST_F(EngineTest, TemplatesAreCopiedWithTheirComponentsAndFoundByTag) {
  Object* templ = nullptr;
  engine.RegisterScene("s", [&](Scene& s) {
    templ = &s.CreateTemplate("Ball");
    templ->tag = "Ball";
    templ->AddComponent<Text>("label");
    // The Recorder sits on a child, so its hooks show that Instantiate copies the whole tree below
    // the template and wakes it too.
    s.CreateObject("child", templ).AddComponent<Recorder>();
  });
  engine.LoadSceneNow("s");
  EXPECT_TRUE(record.empty());  // templates never wake
  EXPECT_EQ(engine.Find("Ball"), nullptr);
  Scene& scene = *engine.activeScene();
  Object& one = scene.Instantiate(*templ, Vec3{1, 2, 3}, Quat{});
  Object& two = scene.Instantiate(*templ);
  one.name = "1";
  two.name = "2";
  EXPECT_EQ(one.transform().position(), (Vec3{1, 2, 3}));
  ASSERT_NE(one.GetComponent<Text>(), nullptr);
  EXPECT_EQ(one.GetComponent<Text>()->text(), "label");
  // No frame has been run, so both copies were woken inside Instantiate. The names are still
  // "child" because only the roots were renamed.
  EXPECT_EQ(record, (std::vector<std::string>{"child.Awake", "child.OnEnable", "child.Awake",
                                              "child.OnEnable"}));
  two.SetActive(false);
  const auto balls = engine.FindAllWithTag("Ball");
  // The template carries the tag as well and "two" is inactive; neither is returned, which leaves
  // only "1".
  ASSERT_EQ(balls.size(), 1u);
  EXPECT_EQ(balls[0]->name, "1");
}

// Copies made, or moved, while the walks stand take their places in them where a rebuild
// puts them: by execution order, then in the scene's tree order.
TEST_F(EngineTest, InstantiatedObjectsJoinTheWalksInTheRebuiltOrder) {
  Object* templ = nullptr;
  engine.RegisterScene("s", [&](Scene& s) {
    for (auto [name, order] : {std::pair{"a", 5}, {"b", -5}, {"c", 0}})
      s.CreateObject(name).AddComponent<Recorder>(order).recordSteps = true;
    templ = &s.CreateTemplate("T");
    templ->AddComponent<Recorder>(0).recordSteps = true;
    s.CreateObject("child", templ).AddComponent<Recorder>(-5).recordSteps = true;
    // Carries no Recorder, so switching it off and on forces a rebuild without adding entries to
    // the record.
    s.CreateObject("spare");
  });
  engine.LoadSceneNow("s");
  // This frame runs before the copies are made, so that they join walks already in use.
  Frame();
  Scene& scene = *engine.activeScene();
  for (const char* name : {"T1", "T2"}) {
    Object& copy = scene.Instantiate(*templ, Vec3{}, Quat{});
    copy.name = name;
    copy.GetChild(0)->name = std::string(name) + "child";
  }
  auto updates = [&] {
    // Clears the record, runs one frame and keeps the Update entries with their 7-character suffix
    // cut off: "T1child.Update" becomes "T1child".
    record.clear();
    Frame();
    std::vector<std::string> calls;
    for (const std::string& r : record)
      if (r.ends_with(".Update")) calls.push_back(r.substr(0, r.size() - 7));
    return calls;
  };
  const std::vector<std::string> joined = updates();
  Object& spare = *engine.Find("spare");
  spare.SetActive(false);
  spare.SetActive(true);  // an activation rebuilds the walks
  EXPECT_EQ(updates(), joined);
  // Order -5 gives b and the two children, order 0 gives c and the two copies, and order 5 gives
  // a. Within one order, objects of the scene come before the copies added after them.
  EXPECT_EQ(joined, (std::vector<std::string>{"b", "T1child", "T2child", "c", "T1", "T2", "a"}));

  // Moved under the scene's first object, a copy takes its place there.
  engine.Find("T2")->transform().SetParent(engine.Find("a"));
  const std::vector<std::string> moved = updates();
  spare.SetActive(false);
  spare.SetActive(true);
  EXPECT_EQ(updates(), moved);
  // T2 and its child now stand right after "a" in the tree, ahead of "b" and "c". T2child
  // therefore leads the -5 group and T2 the 0 group, while "a" still comes last because its order
  // is 5.
  EXPECT_EQ(moved, (std::vector<std::string>{"T2child", "b", "T1child", "T2", "c", "T1", "a"}));
}

TEST_F(EngineTest, SceneLoadTakesEffectAfterTheHandlerAndKeepsPersistentObjects) {
  int built = 0;
  engine.RegisterScene("first", [&](Scene& s) {
    ++built;
    s.CreateObject("keep").AddComponent<Recorder>();
    Button& b = s.CreateObject("go").AddComponent<Button>();
    // Runs inside Press. LoadScene only asks for the change, so the first scene is still active on
    // the next line and the button is not destroyed under its own handler.
    b.AddListener([this] {
      engine.LoadScene("second");
      record.push_back(std::string("after load call, scene ") + engine.activeScene()->name());
    });
  });
  engine.RegisterScene("second", [&](Scene& s) { s.CreateObject("fresh"); });
  engine.LoadSceneNow("first");
  engine.DontDestroyOnLoad(*engine.Find("keep"));
  ASSERT_TRUE(TouchInput::Press(engine, "go"));
  EXPECT_EQ(record.back(), "after load call, scene first");
  // The requested load is carried out during this frame.
  Frame();
  EXPECT_EQ(engine.activeScene()->name(), "second");
  // Indices start at 0 and follow the order of registration, so "second" is 1 and LoadScene(0)
  // below means "first".
  EXPECT_EQ(engine.activeScene()->buildIndex(), 1);
  EXPECT_NE(engine.Find("keep"), nullptr);
  EXPECT_NE(engine.Find("fresh"), nullptr);
  EXPECT_EQ(engine.Find("go"), nullptr);
  EXPECT_FALSE(engine.LoadScene("nowhere"));
  EXPECT_TRUE(engine.LoadScene(0));
  Frame();
  // Loading a scene again runs its builder again: once for LoadSceneNow, once for LoadScene(0).
  EXPECT_EQ(built, 2);
}

TEST_F(EngineTest, PressRespectsActivityInteractableAndCanvasGroups) {
  int clicks = 0;
  engine.RegisterScene("s", [&](Scene& s) {
    Object& panel = s.CreateObject("panel");
    panel.AddComponent<CanvasGroup>();
    s.CreateObject("button", &panel).AddComponent<Button>().AddListener([&] { ++clicks; });
  });
  engine.LoadSceneNow("s");
  Button* b = engine.Find("button")->GetComponent<Button>();
  EXPECT_TRUE(TouchInput::Press(engine, "button"));
  b->interactable = false;
  EXPECT_FALSE(TouchInput::Press(engine, "button"));
  b->interactable = true;
  engine.Find("panel")->GetComponent<CanvasGroup>()->interactable = false;
  EXPECT_FALSE(TouchInput::Press(engine, "button"));
  // Restored before the panel is switched off, so that the refusal below can come only from the
  // inactive parent.
  engine.Find("panel")->GetComponent<CanvasGroup>()->interactable = true;
  engine.Find("panel")->SetActive(false);
  std::string why;
  EXPECT_FALSE(TouchInput::Press(engine, "button", &why));
  EXPECT_FALSE(why.empty());
  // Only the first press reached the listener; the refused ones must not call it.
  EXPECT_EQ(clicks, 1);
}

TEST_F(EngineTest, ReparentingKeepsTheWorldPose) {
  engine.RegisterScene("s", [](Scene& s) {
    Object& parent = s.CreateObject("parent");
    parent.transform().SetLocalPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    s.CreateObject("ball").transform().SetLocalPosition({1, 1, 0});
  });
  engine.LoadSceneNow("s");
  Object* ball = engine.Find("ball");
  // SetParent has to work out a new local pose from the parent's position and rotation, so that
  // the world position stays at (1,1,0).
  ball->transform().SetParent(engine.Find("parent"));
  const Vec3 p = ball->transform().position();
  EXPECT_NEAR(p.x, 1, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
  const Vec3 local = ball->transform().localPosition();
  EXPECT_NEAR(local.x, 1, 1e-5);  // (1,1) - (10,0) = (-9,1), turned back by -90° about z
  EXPECT_NEAR(local.y, 9, 1e-5);
  engine.Find("parent")->transform().Rotate({0, 0, 90});
  // The parent now stands at 180° in all, so local (1,9) turns to (-1,-9), and adding (10,0) gives
  // (9,-9).
  EXPECT_NEAR(ball->transform().position().x, 9, 1e-4);  // half a turn about the parent
  EXPECT_NEAR(ball->transform().position().y, -9, 1e-4);
}

// Activity is cached; every change that can alter it is seen at once, deep in the tree.
TEST_F(EngineTest, ActivityFollowsEveryChangeUpTheTree) {
  engine.RegisterScene("s", [](Scene& s) {
    Object& a = s.CreateObject("a");
    Object& b = s.CreateObject("b", &a);
    s.CreateObject("c", &b);
    s.CreateObject("off").SetActive(false);
  });
  engine.LoadSceneNow("s");
  Object& a = *engine.Find("a");
  Object& c = *engine.Find("c");
  Object& off = *engine.FindIncludingInactive("off");
  struct Case {
    const char* what;
    std::function<void()> change;
    bool active;
  };
  // The order matters, as each change starts from the state the one before it left. "c" can go
  // under "off" while that is inactive, and it becomes active when "off" does. The last row
  // expects Destroy to make descendants inactive at once; no frame runs after it, so the reference
  // to "c" stays usable.
  const Case cases[] = {
      {"grandparent off", [&] { a.SetActive(false); }, false},
      {"grandparent on", [&] { a.SetActive(true); }, true},
      {"moved under an inactive object", [&] { c.transform().SetParent(&off); }, false},
      {"that object on", [&] { off.SetActive(true); }, true},
      {"moved back", [&] { c.transform().SetParent(engine.Find("b")); }, true},
      {"grandparent destroyed", [&] { engine.Destroy(a); }, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    (void)c.activeInHierarchy();  // read first, so a stale cached answer would show
    k.change();
    EXPECT_EQ(c.activeInHierarchy(), k.active);
  }
}

// Under ancestors at rest world values are the local ones; an ancestor moved away from
// rest and back gives the same answers as the full chain.
TEST_F(EngineTest, WorldPoseUnderAnAncestorThatMovesAndReturns) {
  engine.RegisterScene("s", [](Scene& s) {
    Object& root = s.CreateObject("root");
    s.CreateObject("ball", &s.CreateObject("mid", &root)).transform().SetLocalPosition({1, 2, 3});
  });
  engine.LoadSceneNow("s");
  Transform& root = engine.Find("root")->transform();
  Transform& ball = engine.Find("ball")->transform();
  // Compared exactly, not with a tolerance: with both ancestors at rest no arithmetic should touch
  // the local values.
  EXPECT_EQ(ball.position(), (Vec3{1, 2, 3}));
  root.SetLocalPosition({10, 0, 0});
  root.SetLocalScale({2, 2, 2});
  // The parent's scale applies before its offset: 10 + 2 × 1 = 12.
  EXPECT_NEAR(ball.position().x, 12, 1e-5);
  ball.SetPosition({0, 0, 0});
  // SetPosition takes a world position and solves for the local one: (0 - 10) / 2 = -5.
  EXPECT_NEAR(ball.localPosition().x, -5, 1e-5);
  root.SetLocalPosition({});
  root.SetLocalScale({1, 1, 1});
  // With the root back at rest, the world position is again exactly the local one that SetPosition
  // stored.
  EXPECT_EQ(ball.position(), (Vec3{-5, 0, 0}));
  ball.SetRotation(Quat::Euler({0, 0, 30}));
  EXPECT_NEAR(ball.localEulerAngles().z, 30, 1e-4);
}

}  // namespace
}  // namespace brim
