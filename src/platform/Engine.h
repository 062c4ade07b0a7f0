// Engine: the frame loop, the scenes and the app-lifetime objects.
//
// One frame (RunFrame), in this order:
//  1. frame-start hooks (services that deliver events on the main thread, e.g. ads)
//  2. physics steps: as many fixed steps as the scaled time allows (at most
//     Time::maxSubsteps; a longer frame advances game time only by what those steps
//     cover); each runs pending Starts, FixedUpdate, then the physics world with its
//     trigger and collision events
//  3. pending Starts, then Update
//  4. timed sequences whose waits ended
//  5. end of frame: EndOfFrame sequences, deferred destruction, then a requested scene
//     load replaces the active scene whole
// The runner draws the frame after RunFrame returns.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Input.h"
#include "platform/Ref.h"
#include "platform/Scene.h"
#include "platform/Sequence.h"
#include "platform/Time.h"

namespace brim {

struct Services;
class PhysicsSystem;
class Text;

class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  explicit Engine(Services& services);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine();

  Services& services() const { return services_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  SequenceScheduler& sequences() { return sequences_; }
  Input& input() { return input_; }

  // Scenes get build indexes in registration order, from 0.
  void RegisterScene(const std::string& name, SceneBuilder builder);
  // Asks for a load at the end of the current frame; false (and a log line) if unknown.
  bool LoadScene(const std::string& name);
  bool LoadScene(int buildIndex);
  // Loads at once; for the boot of a run, outside any frame.
  bool LoadSceneNow(const std::string& name);
  Scene* activeScene() const { return active_.get(); }
  // Holds the objects that survive scene loads.
  Scene& persistentScene() { return *persistent_; }
  void DontDestroyOnLoad(Object& object);

  // Active objects of the active scene and the persistent objects.
  Object* Find(const std::string& name) const;
  Object* FindIncludingInactive(const std::string& name) const;
  std::vector<Object*> FindAllWithTag(const std::string& tag) const;

  // Destruction is deferred to the end of the frame.
  void Destroy(Object& object);
  // Destroys at the end of the first frame at least `delaySeconds` of game time later.
  void Destroy(Object& object, float delaySeconds);
  void Destroy(Component& component);

  void RunFrame(double unscaledDeltaSeconds);

  // The canvas's height in logical pixels: kCanvasHeight (9:16) up to kCanvasMaxHeight
  // (9:21), as the screen's shape allows; the width is always kCanvasWidth.
  float canvasHeight() const { return canvasHeight_; }
  void SetCanvasHeight(float height);

  // Delivers OnApplicationPause: true when the app goes to the background, false when it
  // comes back.
  void Pause(bool paused);
  bool paused() const { return paused_; }
  // Delivers OnApplicationQuit to every live component, once per run; a running app
  // is first sent to the background (OnApplicationPause(true)).
  void DeliverQuit();
  // For a quit button: the loop ends after this frame and delivers the quit.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  void SetPhysics(PhysicsSystem* physics) { physics_ = physics; }
  // A PhysicsLinkOnly component could not link to the installed world: the next step
  // walks them all again.
  void RequestPhysicsLink() { linkRequested_ = true; }
  PhysicsSystem* physics() const { return physics_; }

  void AddFrameStartHook(std::function<void()> hook) { frameStart_.push_back(std::move(hook)); }
  void AddSceneLoadedHook(std::function<void(Scene&)> hook) {
    sceneLoaded_.push_back(std::move(hook));
  }
  // Called whenever a text widget's text is set, even to the same value.
  void AddTextObserver(std::function<void(const Text&)> hook) {
    textObservers_.push_back(std::move(hook));
  }
  void NotifyTextSet(const Text& text);

  // Whether anything is drawn from the scene (default true). A headless run sets false:
  // display-only components (Component::DisplayOnly) then get no Update.
  void SetDisplayed(bool displayed) {
    displayed_ = displayed;
    MarkStructureChanged();
  }
  bool displayed() const { return displayed_; }

  // Something became active or enabled, or the tree changed otherwise than by Placed:
  // the walks are rebuilt. (What becomes inactive, disabled or destroyed stays in them
  // until then: a walk passes by what is not active and enabled.)
  void MarkStructureChanged() { walkDirty_ = true; }
  // An object was instantiated or moved to another parent: at the next walk its
  // subtree takes its new place in the walks, without a rebuild.
  void Placed(Object& object);
  // Components of a loaded scene that became active: Awake/OnEnable now, Start later.
  void QueueStart(Component& c) { pendingStart_.push_back(Ref<Component>(&c)); }
  void Awaken(const std::vector<Component*>& components);

 private:
  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };

  void ApplySceneLoad(int index);
  void UnloadScene(Scene& scene);
  void RunPendingStarts();
  void RebuildWalk();
  // A walk is about to run: rebuilds the walks, or puts the objects placed since in place.
  void PrepareWalks();
  // A component with its execution order, read once (not in every comparison).
  struct WalkEntry {
    int order;
    Component* component;
  };
  void CollectWalk(Object& root, std::vector<WalkEntry>& entries);
  void AddToWalks(Component* c, bool inOrder);
  // True when a comes before b in the walks' tree order.
  bool TreeBefore(const Object* a, const Object* b) const;
  // Deleted components leave the walks (a walk due for rebuilding is left as it is).
  void RemoveFromWalks(std::vector<Component*>& gone);
  // Every component a walk would call now, as handles.
  std::vector<Ref<Component>> LiveWalk();
  void ApplyDestruction();
  void CallOnWalk(const std::vector<Component*>& walk, void (Component::*hook)());
  void DestroyTree(Object& object);

  Services& services_;
  Time time_;
  SequenceScheduler sequences_;
  Input input_;
  PhysicsSystem* physics_ = nullptr;
  std::vector<SceneEntry> scenes_;
  std::unique_ptr<Scene> persistent_;
  std::unique_ptr<Scene> active_;
  int pendingLoad_ = -1;
  double fixedAccumulator_ = 0.0;
  bool quitRequested_ = false;
  bool quitDelivered_ = false;
  bool paused_ = false;
  float canvasHeight_ = kCanvasHeight;
  bool walkDirty_ = true;
  bool displayed_ = true;
  // The walks hold plain pointers: components are deleted only at the end of a frame,
  // which takes them out of the walks, or by a scene load outside the walks, which marks
  // the walks for rebuilding. Each list is ordered by execution order, then tree order.
  std::vector<Component*> walk_;            // every enabled component of an active object
  std::vector<Component*> fixedWalk_;       // those of walk_ with a FixedUpdate, links excluded
  std::vector<Component*> linkWalk_;        // those with a FixedUpdate, links included
  PhysicsSystem* linkedPhysics_ = nullptr;  // the world the last link walk saw
  bool linkRequested_ = false;
  std::vector<Component*> updateWalk_;  // those with an Update (display-only ones while displayed)
  std::vector<Ref<Object>> placed_;     // instantiated or moved since the last walk, in order
  int walking_ = 0;  // walks running (a scene load then waits for the frame's end)
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Object>> pendingDestroyObjects_;
  std::vector<Ref<Component>> pendingDestroyComponents_;
  struct TimedDestroy {
    Ref<Object> object;
    double due;  // game time
  };
  std::vector<TimedDestroy> timedDestroy_;
  std::vector<std::function<void()>> frameStart_;
  std::vector<std::function<void(Scene&)>> sceneLoaded_;
  std::vector<std::function<void(const Text&)>> textObservers_;
};

}  // namespace brim
