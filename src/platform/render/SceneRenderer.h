// Draws the 3D world of a frame: every enabled MeshRenderer and TextMesh on an active
// object, from the view of the active camera (CameraView), into the current viewport.
//
// Order: opaque meshes front to back with depth writes; then everything see-through
// (glass, glowing effects, world text) back to front without depth writes, sorted by
// MeshRenderer::sortingOrder first (world text counts as order 0), then by depth.
// Materials: plain ones are lit (a key light from the upper left in front, a sky/ground
// ambient and a highlight that follows `smoothness`); see-through ones are glass,
// brighter and more opaque at grazing angles; emissive ones are unlit and glow,
// strongest at their centre.
#pragma once

#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/GlProgram.h"
#include "platform/render/Mat4.h"

namespace brim {

class Engine;
class Object;
struct CameraView;
class GlyphAtlas;
struct Material;
class MeshRenderer;

class SceneRenderer {
 public:
  struct Stats {
    int meshes = 0;
    int texts = 0;
    int triangles = 0;
  };

  SceneRenderer() = default;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  // Needs the GL context current. False with the reason in `why`.
  bool Init(std::string* why);
  // `glyphs` may be null: world text is then skipped.
  void Draw(Engine& engine, const CameraView& view, const GlyphAtlas* glyphs);
  const Stats& stats() const { return stats_; }

 private:
  struct GpuMesh {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int indexCount = 0;
  };
  struct Item {
    int mesh = -1;  // index into meshes_; -1: a text run
    Mat4 model;
    const Material* material = nullptr;
    Color color;          // text colour
    int firstVertex = 0;  // text runs: range in textVertices_
    int vertexCount = 0;
    float depth = 0;
    int sortingOrder = 0;
    const MeshRenderer* printed = nullptr;  // a sphere with text on its surface
  };
  struct TextVertex {
    float x, y, z, u, v;
  };

  void Collect(Object& object, const CameraView& view, const GlyphAtlas* glyphs);
  // `outline` > 0: the glyphs ringed at that distance (world units) instead, as the
  // outline drawn behind a text.
  void AddText(Object& object, const std::string& text, float size, Color color,
               const CameraView& view, const GlyphAtlas& glyphs, float outline = 0.0f);
  void DrawMesh(const Item& item, int mode);
  // The uniforms of a mesh program.
  struct MeshUniforms {
    int model = -1, normal = -1, viewProj = -1, color = -1, smooth = -1, eye = -1, mode = -1,
        light = -1, glyphCount = -1, glyphBox = -1, glyphUv = -1, ink = -1, atlas = -1;
  };
  // Makes `program` the one in use, with the view's and the light's uniforms.
  void UseMeshProgram(const GlProgram& program, const MeshUniforms& uniforms,
                      const CameraView& view);
  // Sets the printing program's surface text to `printed`'s.
  void SetSurfaceText(const MeshRenderer& printed);

  static constexpr int kMeshes = 5;  // sphere, box, cylinder, quad, finer sphere
  GpuMesh meshes_[kMeshes];
  GlProgram lit_;
  // The same program with text printed on spheres: only the printed spheres pay for it
  // (a software rasteriser runs a uniform branch for every pixel).
  GlProgram printing_;
  GlProgram text_;
  MeshUniforms litUniforms_, printingUniforms_;
  const MeshUniforms* u_ = &litUniforms_;  // of the mesh program in use
  const GlyphAtlas* glyphs_ = nullptr;     // during Draw
  int uTextViewProj_ = -1, uTextColor_ = -1, uTextAtlas_ = -1;
  unsigned textVao_ = 0, textVbo_ = 0;
  size_t textCapacity_ = 0;
  std::vector<Item> opaque_;
  std::vector<Item> blended_;
  std::vector<TextVertex> textVertices_;
  Stats stats_;
};

}  // namespace brim
