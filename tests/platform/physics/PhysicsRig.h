// A real engine with a real PhysicsWorld, a scene built by the test, and helpers to
// place bodies and record the events objects receive.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Scene.h"
#include "platform/Services.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace brim::test {

// Builds a scene through a test's callback, runs it in frames of one sixtieth of a second, and
// logs trigger and collision callbacks for later checks. A test calls the Add helpers inside the
// builder passed to the rig, advances with Frames, then looks objects up by name to read poses,
// components or recorded entries. The recorder stamps each entry with the world's step count, so
// events can be ordered by physics step rather than by frame.
constexpr float kStep = 1.0f / 60.0f;

// Appends every physics event its object receives; optional reactions run after.
class PhysicsRecorder : public ComponentOf<PhysicsRecorder> {
 public:
  BRIM_COMPONENT(PhysicsRecorder)

  struct Entry {
    std::string kind;   // "enter", "stay", "collision"
    std::string other;  // the other collider's object
    std::string otherTag;
    std::string body;    // Collision::gameObject (collisions only)
    // Unlike the copied strings, this pointer is usable only while that collider still exists.
    Collider* collider;  // the other collider
    int64_t step;
  };

  std::vector<Entry> entries;
  std::function<void(PhysicsRecorder&, Collider&)> onTriggerEnter;
  std::function<void(PhysicsRecorder&, const Collision&)> onCollisionEnter;

  int Count(const std::string& kind) const {
    int n = 0;
    for (const Entry& e : entries) n += e.kind == kind;
    return n;
  }

  // The entry is stored before the reaction runs, so the reaction already sees it in `entries`.
  void OnTriggerEnter(Collider& other) override {
    Add("enter", other, "");
    if (onTriggerEnter) onTriggerEnter(*this, other);
  }
  void OnTriggerStay(Collider& other) override { Add("stay", other, ""); }
  void OnCollisionEnter(const Collision& c) override {
    Add("collision", *c.collider, c.gameObject ? c.gameObject->name : "?");
    if (onCollisionEnter) onCollisionEnter(*this, c);
  }

 private:
  void Add(const char* kind, Collider& other, std::string body) {
    // With no world to ask, the entry is still kept, with step -1.
    PhysicsWorld* w = PhysicsWorld::Of(engine());
    entries.push_back({kind, other.object().name, other.object().tag, std::move(body), &other,
                       w ? w->stepCount() : -1});
  }
};

inline Object& AddBox(Scene& s, const std::string& name, Vec3 position, Vec3 size,
                      Quat rotation = {}) {
  Object& o = s.CreateObject(name);
  o.transform().SetPosition(position);
  o.transform().SetRotation(rotation);
  o.AddComponent<BoxCollider>().size = size;
  return o;
}

inline Object& AddFloor(Scene& s) {
  // Centred at -0.5 and 1 high, its top lies at y = 0, so a ball of radius 0.25 rests at y = 0.25.
  Object& o = AddBox(s, "Floor", {0, -0.5f, 0}, {20, 1, 20});
  o.tag = "Wall";
  return o;
}

inline Object& AddBall(Scene& s, const std::string& name, Vec3 position, float radius = 0.25f,
                       float mass = 0.1f) {
  Object& o = s.CreateObject(name);
  o.tag = "Ball";
  o.transform().SetPosition(position);
  o.AddComponent<SphereCollider>().radius = radius;
  o.AddComponent<Rigidbody>().mass = mass;
  return o;
}

struct PhysicsRig {
  // Declared before the engine, so it is destroyed after the engine that holds its address.
  PhysicsWorld world;
  Services services;
  Engine engine{services};

  explicit PhysicsRig(std::function<void(Scene&)> builder) {
    engine.RegisterScene("t", std::move(builder));
    engine.LoadSceneNow("t");
    engine.SetPhysics(&world);
  }

  void Frames(int n) {
    // One frame is one physics step at time scale 1, but three at time scale 3.
    for (int i = 0; i < n; ++i) engine.RunFrame(kStep);
  }
  Object& Get(const std::string& name) {
    // Finds deactivated objects too, so a test can switch one back on.
    Object* o = engine.FindIncludingInactive(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  template <class T>
  T& Get(const std::string& name) {
    T* c = Get(name).GetComponent<T>();
    EXPECT_NE(c, nullptr) << name;
    return *c;
  }
  Vec3 Pos(const std::string& name) { return Get(name).transform().position(); }
};

}  // namespace brim::test
