/*
 * Drives scenes and components through frames: physics steps, updates, sequences, destruction and
 * finally a requested scene load. Components are visited through cached lists sorted by execution
 * order, then tree order. Changes to the tree either mark all lists dirty or queue the placed
 * object, and PrepareWalks brings the lists up to date before the next walk. Deletions and loads
 * wait for the end of the frame, so hooks can ask for them in the middle of a walk. Hooks may
 * change nearly anything, so components are held as Ref and looked up again after calls.
 */
#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/PhysicsSystem.h"
#include "platform/Services.h"

namespace brim {

Engine::Engine(Services& services)
    : services_(services),
      sequences_(time_),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad", -1)) {
  // No builder runs for this scene, so it counts as loaded from the start; SetEnabled and Placed
  // both test the flag.
  persistent_->loaded_ = true;
}

Engine::~Engine() {
  // The active scene goes first, so its OnDisable and OnDestroy hooks can still reach persistent
  // objects.
  if (active_) UnloadScene(*active_);
  active_.reset();
  UnloadScene(*persistent_);
  persistent_.reset();
}

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) {
  scenes_.push_back({name, std::move(builder)});
}

bool Engine::LoadScene(const std::string& name) {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) {
      // Only the index is noted, so of several requests in one frame the last one wins.
      pendingLoad_ = static_cast<int>(i);
      return true;
    }
  }
  Log::Error("no scene named \"" + name + "\"");
  return false;
}

bool Engine::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes_.size())) {
    Log::Error("no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  pendingLoad_ = buildIndex;
  return true;
}

bool Engine::LoadSceneNow(const std::string& name) {
  if (!LoadScene(name)) return false;
  if (walking_ > 0) {
    // Asked for by a component during a walk: the walk still holds this scene's
    // components, so the load waits for the end of the frame as LoadScene does.
    Log::Warning("scene " + name + ": loaded at the end of the frame, not during a walk");
    return true;
  }
  // Taken back at once, otherwise RunFrame would load the same scene again at the end of the
  // frame.
  const int index = pendingLoad_;
  pendingLoad_ = -1;
  ApplySceneLoad(index);
  return true;
}

void Engine::DontDestroyOnLoad(Object& object) {
  // Scenes own roots, so the whole tree around the object moves, not just the object itself.
  Object* root = &object;
  while (root->parent()) root = root->parent();
  if (&root->scene() == persistent_.get()) return;
  std::unique_ptr<Object> owned = root->scene_->ReleaseRoot(*root);
  if (!owned) return;
  persistent_->AdoptRoot(std::move(owned));
  MarkStructureChanged();
}

Object* Engine::Find(const std::string& name) const {
  // An object of the active scene hides a persistent one of the same name.
  if (active_)
    if (Object* o = active_->Find(name)) return o;
  return persistent_->Find(name);
}

Object* Engine::FindIncludingInactive(const std::string& name) const {
  if (active_)
    if (Object* o = active_->FindIncludingInactive(name)) return o;
  return persistent_->FindIncludingInactive(name);
}

std::vector<Object*> Engine::FindAllWithTag(const std::string& tag) const {
  std::vector<Object*> out = active_ ? active_->FindAllWithTag(tag) : std::vector<Object*>{};
  for (Object* o : persistent_->FindAllWithTag(tag)) out.push_back(o);
  return out;
}

void Engine::Destroy(Object& object) {
  if (object.destroyRequested_) return;
  // Read before the flag is set, because a marked object no longer counts as active and its
  // deactivation would then be skipped.
  const bool wasActive = object.activeInHierarchy();
  object.destroyRequested_ = true;
  Object::ActivityChanged();
  pendingDestroyObjects_.push_back(Ref<Object>(&object));
  // The walks pass it by from now on (it is no longer active) and lose it when it goes.
  if (wasActive) object.PropagateActivation(false);
}

void Engine::Destroy(Object& object, float delaySeconds) {
  // Written as a negation so that a NaN delay, like zero or a negative one, takes the immediate
  // path.
  if (!(delaySeconds > 0.0f)) {
    Destroy(object);
    return;
  }
  // Due in game time, so a time scale of 0 holds the countdown.
  timedDestroy_.push_back({Ref<Object>(&object), time_.time + delaySeconds});
}

void Engine::Destroy(Component& component) {
  if (component.destroyRequested_) return;
  if (component.enableCalled_) {
    component.enableCalled_ = false;
    component.OnDisable();
  }
  component.destroyRequested_ = true;
  pendingDestroyComponents_.push_back(Ref<Component>(&component));
}

void Engine::Awaken(const std::vector<Component*>& components) {
  std::vector<Ref<Component>> refs;
  refs.reserve(components.size());
  for (Component* c : components) refs.push_back(Ref<Component>(c));
  // The stable sort keeps the caller's order among components of equal execution order.
  std::stable_sort(refs.begin(), refs.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    return a->ExecutionOrder() < b->ExecutionOrder();
  });
  for (auto& ref : refs) {
    Component* c = ref.Get();
    if (!c || c->destroyRequested_ || !c->object_->activeInHierarchy()) continue;
    // Awake and OnEnable run back to back for each component. With orders 0 and 5, the first gets
    // both hooks before the second gets Awake. A disabled component on an active object still gets
    // Awake, but no OnEnable.
    if (!c->awoken_) {
      c->awoken_ = true;
      c->Awake();
    }
    if (!ref.Get() || !c->enabled_ || c->enableCalled_ || !c->object_->activeInHierarchy())
      continue;
    c->enableCalled_ = true;
    c->OnEnable();
    // A component enabled several times before its Start may be queued more than once;
    // RunPendingStarts skips the repeats through started_.
    if (!c->started_) QueueStart(*c);
  }
}

void Engine::RunPendingStarts() {
  // A Start may enable further components. Those form the next batch and start within this same
  // call, even when their execution order is lower than that of the current batch.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    std::stable_sort(batch.begin(), batch.end(),
                     [](const Ref<Component>& a, const Ref<Component>& b) {
                       const Component* pa = a.Get();
                       const Component* pb = b.Get();
                       // Refs that have gone empty sort last, and two empty ones count as equal,
                       // which keeps the ordering valid for the sort.
                       if (!pa || !pb) return pa != nullptr && pb == nullptr;
                       return pa->ExecutionOrder() < pb->ExecutionOrder();
                     });
    for (auto& ref : batch) {
      Component* c = ref.Get();
      // A component that is inactive now is dropped from the queue; Awaken queues it again when it
      // is next enabled.
      if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->Start();
    }
  }
}

namespace {
// Every component of the object and of its descendants, whatever their activity.
void SubtreeComponents(const Object& root, std::vector<Component*>& out) {
  std::vector<const Object*> stack{&root};
  while (!stack.empty()) {
    const Object* x = stack.back();
    stack.pop_back();
    for (const auto& c : x->components()) out.push_back(c.get());
    for (const auto& ch : x->children()) stack.push_back(ch.get());
  }
}
}  // namespace

void Engine::CollectWalk(Object& root, std::vector<WalkEntry>& entries) {
  std::vector<Object*> stack{&root};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    // An inactive object cuts off its whole subtree. Ancestors of the given root are not tested,
    // so a caller starting below a scene root must check them itself.
    if (!o->activeSelf_ || o->destroyRequested_) continue;
    for (const auto& c : o->components_)
      if (c->enabled_ && !c->destroyRequested_) entries.push_back({c->ExecutionOrder(), c.get()});
    // Pushed in reverse so that the first child is popped first, giving the depth-first order that
    // TreeBefore reproduces.
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it)
      stack.push_back(it->get());
  }
}

void Engine::RebuildWalk() {
  std::vector<WalkEntry> entries;
  entries.reserve(walk_.size());
  for (Scene* scene : {persistent_.get(), active_.get()})
    if (scene)
      for (const auto& root : scene->roots()) CollectWalk(*root, entries);
  std::stable_sort(entries.begin(), entries.end(),
                   [](const WalkEntry& a, const WalkEntry& b) { return a.order < b.order; });
  // The per-step and per-frame walks hold only the components with that hook.
  walk_.clear();
  fixedWalk_.clear();
  linkWalk_.clear();
  updateWalk_.clear();
  // The entries are already sorted, so appending them is enough.
  for (const WalkEntry& e : entries) AddToWalks(e.component, false);
  walkDirty_ = false;
  placed_.clear();
}

bool Engine::TreeBefore(const Object* a, const Object* b) const {
  // The walks' tree order: the persistent scene's roots, then the active scene's, each
  // depth first, an object before its children.
  auto depth = [](const Object* o) {
    int d = 0;
    for (; o->parent_; o = o->parent_) ++d;
    return d;
  };
  int da = depth(a), db = depth(b);
  const Object* x = a;
  const Object* y = b;
  // The deeper side climbs until both stand at the same depth. For depths 4 and 2, x climbs two
  // levels and y none.
  for (; da > db; --da) x = x->parent_;
  for (; db > da; --db) y = y->parent_;
  if (x == y) return a != b && y == a;  // one is the other's ancestor: the ancestor first
  // Both climb together until they are siblings or roots; the order of those two then decides for
  // a and b.
  while (x->parent_ != y->parent_) {
    x = x->parent_;
    y = y->parent_;
  }
  if (const Object* parent = x->parent_) {
    for (const auto& child : parent->children_) {
      if (child.get() == x) return true;
      if (child.get() == y) return false;
    }
    return false;
  }
  const int sx = x->scene_ == persistent_.get() ? 0 : 1,
            sy = y->scene_ == persistent_.get() ? 0 : 1;
  if (sx != sy) return sx < sy;
  for (const auto& root : x->scene_->roots()) {
    if (root.get() == x) return true;
    if (root.get() == y) return false;
  }
  return false;
}

void Engine::AddToWalks(Component* c, bool inOrder) {
  // In order: among the components of its execution order, after those whose objects
  // come before its object in tree order (and after its object's earlier components),
  // which is where a rebuild puts it.
  const Object* o = c->object_;
  auto add = [&](std::vector<Component*>& list) {
    if (!inOrder) {
      list.push_back(c);
      return;
    }
    const int order = c->ExecutionOrder();
    // Narrows the list to the entries of equal order. For orders 0, 0, 5, 5, 9 and a new 5, lo is
    // index 2 and hi is index 4, so the tree order picks a place from 2 to 4.
    const auto lo =
        std::lower_bound(list.begin(), list.end(), order,
                         [](const Component* x, int k) { return x->ExecutionOrder() < k; });
    const auto hi = std::upper_bound(
        lo, list.end(), order, [](int k, const Component* x) { return k < x->ExecutionOrder(); });
    // The binary search needs the equal-order range to be in tree order already, which is why
    // PrepareWalks takes a subtree's old entries out before adding it again.
    list.insert(std::partition_point(lo, hi,
                                     [&](const Component* x) {
                                       return x->object_ == o || TreeBefore(x->object_, o);
                                     }),
                c);
  };
  add(walk_);
  const uint32_t hooks = c->Hooks();
  if (hooks & kHookFixedUpdate) {
    // linkWalk_ holds every listed component with a FixedUpdate, while fixedWalk_ leaves out the
    // link-only ones; RunFrame picks one of the two for each step.
    add(linkWalk_);
    if (!c->PhysicsLinkOnly()) add(fixedWalk_);
  }
  // displayed_ is read when the list is made, not in each frame, so a change of it takes effect
  // only once the component is listed anew.
  if ((hooks & kHookUpdate) && (displayed_ || !c->DisplayOnly())) add(updateWalk_);
}

void Engine::Placed(Object& object) {
  // A walk already due for rebuilding, or an object outside the two scenes, rebuilds.
  const Scene* scene = &object.scene();
  if (walkDirty_ || object.isTemplate_ || !scene->loaded() ||
      (scene != active_.get() && scene != persistent_.get())) {
    MarkStructureChanged();
    return;
  }
  placed_.push_back(Ref<Object>(&object));
}

void Engine::PrepareWalks() {
  if (walkDirty_) {
    RebuildWalk();
    return;
  }
  if (placed_.empty()) return;
  // Nothing else changed the tree since (that would have marked the walks): each placed
  // object's subtree leaves the walks and comes back where it now stands.
  std::vector<Ref<Object>> placed;
  placed.swap(placed_);
  std::vector<WalkEntry> entries;
  std::vector<Component*> subtree;
  for (const Ref<Object>& ref : placed) {
    Object* object = ref.Get();
    if (!object) continue;
    subtree.clear();
    SubtreeComponents(*object, subtree);
    // This sorts subtree by address, so the tree order is collected afresh below.
    RemoveFromWalks(subtree);
    // CollectWalk looks only from the object downwards, so an inactive parent has to be caught
    // here.
    if (object->parent_ && !object->parent_->activeInHierarchy()) continue;
    entries.clear();
    CollectWalk(*object, entries);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WalkEntry& a, const WalkEntry& b) { return a.order < b.order; });
    for (const WalkEntry& e : entries) AddToWalks(e.component, true);
  }
}

void Engine::CallOnWalk(const std::vector<Component*>& walk, void (Component::*hook)()) {
  // A hook that changes the tree only marks the walk dirty; the lists are rebuilt at
  // the start of the next walk, so iterating one here is safe.
  ++walking_;
  for (Component* c : walk) {
    // Tested at each call, because an earlier hook in the same walk may have disabled or destroyed
    // this component.
    if (!c->started_ || !c->isActiveAndEnabled()) continue;
    (c->*hook)();
  }
  --walking_;
}

void Engine::RunFrame(double unscaledDeltaSeconds) {
  const double dt = unscaledDeltaSeconds > 0.0 ? unscaledDeltaSeconds : 0.0;
  ++time_.frameCount;
  time_.unscaledDeltaTime = static_cast<float>(dt);
  time_.unscaledTime += dt;
  // Game time never runs ahead of the physics: a frame longer than the steps it may take
  // (a slow screen, a stall) advances game time by what those steps cover, so every wait
  // the game counts in game time sees the same amount of simulated machine.
  const double step = time_.fixedDeltaTime;
  const int maxSteps = std::max(1, time_.maxSubsteps);
  const double budget = step * static_cast<double>(maxSteps);
  // With a step of 0.02 and 5 substeps the budget is 0.1: a frame of 0.25 seconds advances game
  // time by 0.1, while unscaledTime has taken the full 0.25.
  const double scaled = std::min(dt * static_cast<double>(std::max(0.0f, time_.timeScale)), budget);
  time_.time += scaled;
  time_.deltaTime = static_cast<float>(scaled);

  for (auto& hook : frameStart_) hook();

  fixedAccumulator_ += scaled;
  int steps = 0;
  // The remainder carries over. With a step of 0.02, a frame of 0.05 takes two steps and leaves
  // 0.01; the next such frame starts from 0.06 and takes three. The small tolerance keeps rounding
  // from delaying a step that is due.
  while (fixedAccumulator_ + 1e-7 >= step && steps < maxSteps) {
    fixedAccumulator_ -= step;
    ++steps;
    ++time_.fixedStepCount;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    time_.deltaTime = static_cast<float>(step);
    // Repeated in each step, so what the previous step's hooks or physics events created is
    // started and listed before this one.
    RunPendingStarts();
    PrepareWalks();
    const bool link = linkRequested_ || physics_ != linkedPhysics_;
    // Cleared before the walk, so a link request made by a FixedUpdate during it still counts for
    // the next step.
    linkRequested_ = false;
    linkedPhysics_ = physics_;
    CallOnWalk(link ? linkWalk_ : fixedWalk_, &Component::FixedUpdate);
    if (physics_) physics_->Step(static_cast<float>(step));
    time_.inFixedStep = false;
  }
  // Update and the sequences see the frame's time again, not the fixed step.
  time_.deltaTime = static_cast<float>(scaled);

  // Needed here as well, since a short frame may take no physics step at all.
  RunPendingStarts();
  PrepareWalks();
  CallOnWalk(updateWalk_, &Component::Update);
  sequences_.ResumeTimed();
  sequences_.ResumeEndOfFrame();
  if (!timedDestroy_.empty()) {
    // Collected first and destroyed afterwards, so a hook that schedules another timed destruction
    // cannot change timedDestroy_ under the iterator.
    std::vector<TimedDestroy> due;
    for (auto it = timedDestroy_.begin(); it != timedDestroy_.end();) {
      if (!it->object) {
        it = timedDestroy_.erase(it);
      } else if (time_.time + 1e-6 >= it->due) {
        due.push_back(*it);
        it = timedDestroy_.erase(it);
      } else {
        ++it;
      }
    }
    for (auto& d : due)
      if (Object* o = d.object.Get()) Destroy(*o);
  }
  ApplyDestruction();
  if (pendingLoad_ >= 0) {
    const int index = pendingLoad_;
    // Cleared before loading, so a load requested by an Awake of the new scene stays pending for
    // the end of the next frame.
    pendingLoad_ = -1;
    ApplySceneLoad(index);
  }
}

void Engine::DestroyTree(Object& object) {
  // All components are gathered before the first hook runs, since hooks may change the tree being
  // walked.
  std::vector<Ref<Component>> comps;
  std::vector<Object*> stack{&object};
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (const auto& c : o->components_) comps.push_back(Ref<Component>(c.get()));
    for (const auto& ch : o->children_) stack.push_back(ch.get());
  }
  for (auto& ref : comps) {
    Component* c = ref.Get();
    if (!c) continue;
    sequences_.StopAll(c);
    if (c->enableCalled_) {
      c->enableCalled_ = false;
      c->OnDisable();
    }
    // A component that was never awoken gets no OnDestroy.
    if (c->awoken_ && ref.Get()) c->OnDestroy();
  }
}

void Engine::ApplyDestruction() {
  // Destruction requested by an OnDestroy is applied in the same pass.
  while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
    std::vector<Component*> gone;  // what is deleted in this pass
    std::vector<Ref<Component>> comps;
    comps.swap(pendingDestroyComponents_);
    for (auto& ref : comps) {
      Component* c = ref.Get();
      if (!c) continue;
      sequences_.StopAll(c);
      if (c->awoken_) c->OnDestroy();
      if (!ref.Get()) continue;
      Object& owner = *c->object_;
      // Noted before the erase below deletes the component. From then on the pointer serves only
      // as an address to compare in RemoveFromWalks and must not be dereferenced.
      gone.push_back(c);
      auto& list = owner.components_;
      auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
      if (it != list.end()) list.erase(it);
      // The object's bits are the union of its components' bits, so they are built again from
      // those that remain.
      owner.hooks_ = 0;
      for (const auto& left : list) owner.hooks_ |= left->hooks_;
    }
    std::vector<Ref<Object>> objs;
    objs.swap(pendingDestroyObjects_);
    for (auto& ref : objs) {
      if (!ref) continue;
      DestroyTree(*ref);
      Object* o = ref.Get();
      if (!o) continue;
      SubtreeComponents(*o, gone);
      if (Object* p = o->parent_) {
        auto& sib = p->children_;
        auto it = std::find_if(sib.begin(), sib.end(), [&](const auto& c) { return c.get() == o; });
        if (it != sib.end()) sib.erase(it);
      } else {
        // The returned owner is discarded, which deletes the root and its tree.
        o->scene_->ReleaseRoot(*o);
      }
    }
    RemoveFromWalks(gone);
  }
}

void Engine::RemoveFromWalks(std::vector<Component*>& gone) {
  // With the walks dirty, the lists may keep pointers to deleted components; PrepareWalks must
  // therefore run before any list is read.
  if (walkDirty_ || gone.empty()) return;  // rebuilt before the next walk anyway
  std::sort(gone.begin(), gone.end());
  auto drop = [&](std::vector<Component*>& list) {
    list.erase(std::remove_if(
                   list.begin(), list.end(),
                   [&](Component* c) { return std::binary_search(gone.begin(), gone.end(), c); }),
               list.end());
  };
  for (auto* list : {&walk_, &fixedWalk_, &linkWalk_, &updateWalk_}) drop(*list);
}

void Engine::UnloadScene(Scene& scene) {
  // The hooks of all roots run before any root is deleted, so an OnDestroy can still reach objects
  // under other roots.
  for (const auto& root : scene.roots()) DestroyTree(*root);
  scene.roots_.clear();
  scene.templates_.clear();
  scene.loaded_ = false;
  MarkStructureChanged();
}

void Engine::ApplySceneLoad(int index) {
  if (active_) UnloadScene(*active_);
  active_.reset();
  pendingDestroyObjects_.clear();
  pendingDestroyComponents_.clear();
  const SceneEntry& entry = scenes_[static_cast<size_t>(index)];
  active_ = std::make_unique<Scene>(*this, entry.name, index);
  entry.builder(*active_);
  // Set only after the builder is done: until then SetEnabled does not awaken anything, so no
  // Awake it would trigger sees a half-built scene.
  active_->loaded_ = true;
  std::vector<Component*> woken;
  // Collected over all roots before waking, so execution order holds across the whole scene and
  // not just within one root.
  for (const auto& root : active_->roots()) root->Awaken(woken);
  Awaken(woken);
  Log::Info("scene loaded: " + entry.name);
  for (auto& hook : sceneLoaded_) hook(*active_);
}

void Engine::SetCanvasHeight(float height) {
  // NaN would pass through clamp unchanged, so a height that is not finite falls back to
  // kCanvasHeight.
  canvasHeight_ =
      std::isfinite(height) ? std::clamp(height, kCanvasHeight, kCanvasMaxHeight) : kCanvasHeight;
}

void Engine::NotifyTextSet(const Text& text) {
  for (auto& hook : textObservers_) hook(text);
}

void Engine::Pause(bool paused) {
  paused_ = paused;
  // Works on a copy, because a hook may cause walk_ itself to be rebuilt.
  const std::vector<Ref<Component>> walk = LiveWalk();
  for (const auto& ref : walk)
    if (Component* c = ref.Get(); c && c->awoken_) c->OnApplicationPause(paused);
}

std::vector<Ref<Component>> Engine::LiveWalk() {
  PrepareWalks();
  // The walk as a rebuild would make it now: what became inactive since is left out.
  std::vector<Ref<Component>> walk;
  walk.reserve(walk_.size());
  for (Component* c : walk_)
    if (c->isActiveAndEnabled()) walk.push_back(Ref<Component>(c));
  return walk;
}

void Engine::DeliverQuit() {
  if (quitDelivered_) return;
  // Set before the hooks run, so a quit requested from inside one of them is not delivered again.
  quitDelivered_ = true;
  // Quitting leaves the app: what a going-to-background does (the reminders) happens first.
  if (!paused_) Pause(true);
  // Collected again after the pause hooks, which may have changed what is active.
  const std::vector<Ref<Component>> walk = LiveWalk();
  for (const auto& ref : walk)
    if (Component* c = ref.Get(); c && c->awoken_) c->OnApplicationQuit();
}

}  // namespace brim
