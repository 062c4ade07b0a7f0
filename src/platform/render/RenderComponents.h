// What the renderer draws in 3D: meshes with a material, 3D texts, cameras, and the
// animator that plays named timelines on an object. Logic only sets these fields; the
// window's renderer reads them (headless runs keep them and draw nothing).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace brim {

struct Material {
  std::string name;
  Color color{1, 1, 1, 1};
  float smoothness = 0.6f;  // = 0.6 // 0 matte .. 1 mirror-like highlight
  bool emissive = false;    // glows (drawn unlit)
  bool operator==(const Material&) const = default;
};

enum class MeshKind { Sphere, Box, Cylinder, Quad };

class MeshRenderer : public ComponentOf<MeshRenderer> {
 public:
  BRIM_COMPONENT(MeshRenderer)
  MeshRenderer() = default;
  MeshRenderer(MeshKind k, Vec3 s, Material m) : kind(k), size(s), material(std::move(m)) {}
  MeshKind kind = MeshKind::Sphere;
  Vec3 size{1, 1, 1};  // local extent: diameter for a sphere, edge lengths for a box
  Material material;
  std::string sortingLayerName;  // for meshes drawn among flat sprites (3D text)
  int sortingOrder = 0;
  // Text printed on a sphere's surface, centred on its local -z side and again on +z,
  // so it turns with the object; empty for none. Other shapes ignore it.
  std::string surfaceText;
  Color surfaceTextColor{0, 0, 0, 1};
  float surfaceTextSize = 0.45f;  // = 0.45 // height of the characters as a share of the diameter
};

// A text drawn in the 3D world, facing along the object's forward axis.
class TextMesh : public ComponentOf<TextMesh> {
 public:
  BRIM_COMPONENT(TextMesh)
  TextMesh() = default;
  explicit TextMesh(std::string t, float s = 0.3f) : text(std::move(t)), size(s) {}
  std::string text;
  float size = 0.3f;  // = 0.3 // character height, world units
  Color color{1, 1, 1, 1};
  Color outline{0, 0, 0, 0};  // = none // drawn around the glyphs when its alpha is above 0;
                              // its alpha is multiplied by the text's
};

// A camera: the renderer draws from the last active, enabled camera in tree order.
class Camera : public ComponentOf<Camera> {
 public:
  BRIM_COMPONENT(Camera)
  float fieldOfView = 50.0f;  // = 50 // vertical, degrees
  float nearClip = 0.1f;      // world units
  float farClip = 200.0f;     // world units
  Color background{0.93f, 0.95f, 0.98f, 1};
  // On a canvas taller than 9:16 the camera sees more above and below what it frames.
  // false: what it frames stays in the canvas's middle; true: it stays where it is on a
  // 9:16 canvas, measured from the top, and all the extra shows below it.
  bool keepTop = false;
};

// Plays named timelines. A state has a length and events at given times; playing a
// state restarts it. Times are game time.
class Animator : public ComponentOf<Animator> {
 public:
  BRIM_COMPONENT(Animator)
  struct Event {
    float seconds;
    std::function<void()> action;
  };
  struct State {
    float length = 1.0f;  // game seconds
    bool loop = false;
    std::vector<Event> events;
  };
  std::map<std::string, State> states;
  std::string defaultState;  // played whenever the object becomes active

  void Play(const std::string& state);
  void OnEnable() override;
  const std::string& currentState() const { return current_; }
  float stateTime() const { return time_; }
  void Update() override;

 private:
  std::string current_;
  float time_ = 0.0f;
  size_t nextEvent_ = 0;
};

}  // namespace brim
