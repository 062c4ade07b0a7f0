// Scene: a tree of objects loaded and unloaded whole, plus the inert templates that
// its objects are copied from. Scenes are assembled by builder functions registered
// with the engine; lifecycle calls begin when the engine activates the scene.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/Object.h"

namespace brim {

class Engine;

class Scene {
 public:
  Scene(Engine& engine, std::string name, int buildIndex);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  Engine& engine() const { return engine_; }
  bool loaded() const { return loaded_; }

  // A new object; once the scene is loaded it is awoken at once (if active).
  Object& CreateObject(const std::string& name, Object* parent = nullptr);
  // An inert object tree to copy from: never awoken, updated, found or drawn.
  // Children are added with CreateObject(name, templateObject).
  Object& CreateTemplate(const std::string& name);
  // Copies a template (or any object) with its components and children.
  Object& Instantiate(const Object& original, Object* parent = nullptr);
  Object& Instantiate(const Object& original, Vec3 position, Quat rotation,
                      Object* parent = nullptr);

  // First active object with that name, depth-first in tree order.
  Object* Find(const std::string& name) const;
  // Same, inactive objects included.
  Object* FindIncludingInactive(const std::string& name) const;
  Object* FindTemplate(const std::string& name) const;
  std::vector<Object*> FindAllWithTag(const std::string& tag) const;

  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

 private:
  friend class Engine;
  friend class Object;
  friend class Transform;

  std::unique_ptr<Object> CopyTree(const Object& original, Object* parent, CloneMap& map);
  void AdoptRoot(std::unique_ptr<Object> root);
  std::unique_ptr<Object> ReleaseRoot(Object& root);

  Engine& engine_;
  std::string name_;
  int buildIndex_;
  bool loaded_ = false;
  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<Object>> templates_;
};

}  // namespace brim
