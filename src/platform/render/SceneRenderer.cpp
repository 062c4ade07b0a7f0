/*
 * Draws the active objects' meshes and 3D texts for one camera view with OpenGL. Init builds the
 * shader programs and vertex buffers and must succeed before Draw. Draw empties its lists, walks
 * the persistent scene and then the active one, and has Collect sort what it finds into opaque and
 * blended items; text becomes world-space triangles in one shared vertex list on the way. Opaque
 * items are drawn nearest first with depth writes, then blended ones by sorting order and farthest
 * first without them. Items point into the components, so they hold only while the scene stays
 * unchanged during that Draw.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/SceneWalk.h"
#include "platform/render/CameraView.h"
#include "platform/render/Gl.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/GlyphSet.h"
#include "platform/render/MeshData.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SurfaceText.h"

namespace brim {

namespace {

// Shading modes of the mesh program.
constexpr int kLit = 0;
// The fragment shader compares uMode with these same numbers, 1 for glass and 2 for glow, so both
// sides must change together.
constexpr int kGlass = 1;
constexpr int kGlow = 2;

// Alpha from which a mesh counts as solid: 0.995 goes to the opaque pass, while 0.99 is blended
// and shaded as glass.
constexpr float kOpaqueAlpha = 0.995f;
// Slots 0 to 3 belong to the MeshKind shapes, so the finer sphere must stay fifth in the list in
// Init.
constexpr int kFineSphere = 4;           // index of the finer sphere in meshes_
constexpr float kLargeSphere = 1.2f;     // world units across from which a sphere takes it
constexpr float kOutlineShare = 0.045f;  // outline width as a share of the character height
constexpr float kOutlineDepth = 1e-3f;   // world units an outline sorts behind its text

// The normal doubles as the local position in vLocal: on a sphere around the origin both point the
// same way, and the normal already has unit length, as the surface text lookup expects.
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec3 vWorld;
out vec3 vLocal;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vLocal = aNormal;
  gl_Position = uViewProj * world;
}
)";

// Built twice, with and without SURFACE_TEXT. Glow and glass return early, and lit is what
// remains, so only lit surfaces carry ink. Back faces turn their normal round because glass is
// drawn with culling off. In SurfaceInk the band where z is within 0.2 of the equator stays blank,
// and x is mirrored on the +z cap so the text reads correctly from there too. textureLod names its
// mip level because implicit derivatives are undefined inside such branches. The glyph arrays hold
// four entries, so kMaxSurfaceGlyphs must not exceed that.
const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec3 vLocal;
uniform vec4 uColor;
uniform float uSmoothness;
uniform vec3 uEye;
uniform vec3 uLightDir;
uniform int uMode;
out vec4 fragColor;
#ifdef SURFACE_TEXT
uniform int uGlyphCount;
uniform vec4 uGlyphBox[4];
uniform vec4 uGlyphUv[4];
uniform vec4 uInk;
uniform sampler2D uAtlas;
// The ink of the text printed on a sphere at its point `p` (unit length, object space):
// the cap around -z carries the text as seen from -z, the cap around +z as seen from +z.
float SurfaceInk(vec3 p) {
  if (abs(p.z) < 0.2) return 0.0;
  vec2 q = p.z < 0.0 ? p.xy : vec2(-p.x, p.y);
  float ink = 0.0;
  for (int i = 0; i < 4; ++i) {
    if (i >= uGlyphCount) break;
    vec4 box = uGlyphBox[i];
    vec2 t = (q - box.xy) / (box.zw - box.xy);
    if (t.x < 0.0 || t.y < 0.0 || t.x > 1.0 || t.y > 1.0) continue;
    ink = max(ink, textureLod(uAtlas, mix(uGlyphUv[i].xy, uGlyphUv[i].zw, t), 0.0).a);
  }
  return ink;
}
#endif
void main() {
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 v = normalize(uEye - vWorld);
  float facing = clamp(dot(n, v), 0.0, 1.0);
  if (uMode == 2) {
    // Glow: full colour where the surface faces the eye, fading to its rim.
    float core = pow(facing, 1.4);
    fragColor = vec4(mix(uColor.rgb, vec3(1.0), core * 0.35), uColor.a * (0.15 + 0.85 * core));
    return;
  }
  vec3 l = normalize(uLightDir);
  float diffuse = max(dot(n, l), 0.0);
  vec3 h = normalize(l + v);
  float shininess = mix(6.0, 90.0, uSmoothness);
  float spec = pow(max(dot(n, h), 0.0), shininess) * (0.15 + 0.7 * uSmoothness);
  float rim = pow(1.0 - facing, 3.0);
  vec3 ambient = mix(vec3(0.36, 0.34, 0.33), vec3(0.60, 0.64, 0.72), n.y * 0.5 + 0.5);
  if (uMode == 1) {
    // Glass: mostly clear face-on, edges and highlights catch the light.
    float a = clamp(uColor.a * 0.6 + rim * 0.6 + spec * 0.8, 0.0, 0.92);
    vec3 c = mix(uColor.rgb, vec3(1.0), 0.4) * (0.8 + 0.25 * diffuse) + vec3(spec);
    fragColor = vec4(c, a);
    return;
  }
  vec3 albedo = uColor.rgb;
#ifdef SURFACE_TEXT
  albedo = mix(albedo, uInk.rgb, SurfaceInk(normalize(vLocal)) * uInk.a);
#endif
  vec3 c = albedo * (ambient + 0.78 * diffuse) + vec3(spec) + rim * 0.12 * albedo;
  fragColor = vec4(c, uColor.a);
}
)";

// No model matrix here: AddText has already moved the vertices to world space, which lets texts of
// different objects share one buffer.
const char* kTextVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
  vUv = aUv;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Only the atlas's alpha is used, as coverage; the colour comes entirely from the uniform, so one
// set of glyphs serves both text and outline.
const char* kTextFragment = R"(
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColor;
out vec4 fragColor;
void main() {
  float a = texture(uAtlas, vUv).a * uColor.a;
  if (a < 0.01) discard;
  fragColor = vec4(uColor.rgb, a);
}
)";

// Towards the key light: up, to the left and in front (the camera side is -z).
const Vec3 kLightDirection = Vec3{-0.45f, 0.75f, -0.55f}.Normalized();

// The numbers must match the order of the shapes in Init. The last return covers a value outside
// the enum, which is drawn as a sphere.
int MeshIndex(MeshKind kind) {
  switch (kind) {
    case MeshKind::Sphere:
      return 0;
    case MeshKind::Box:
      return 1;
    case MeshKind::Cylinder:
      return 2;
    case MeshKind::Quad:
      return 3;
  }
  return 0;
}

Vec3 Scaled(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

}  // namespace

// Names still at 0 are skipped, so this also works when Init was never run or stopped early.
// Otherwise the context that made the objects must be current.
SceneRenderer::~SceneRenderer() {
  for (GpuMesh& m : meshes_) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
  }
  if (textVao_) glDeleteVertexArrays(1, &textVao_);
  if (textVbo_) glDeleteBuffers(1, &textVbo_);
}

// Stops at the first program that fails to build, with the reason left to Build through `why`; no
// buffers have been created by then.
bool SceneRenderer::Init(std::string* why) {
  // The define goes in front of the same source, so the two mesh programs differ only in their
  // SURFACE_TEXT parts.
  const std::string printingFragment = std::string("#define SURFACE_TEXT\n") + kMeshFragment;
  if (!lit_.Build(kMeshVertex, kMeshFragment, why)) return false;
  if (!printing_.Build(kMeshVertex, printingFragment.c_str(), why)) return false;
  if (!text_.Build(kTextVertex, kTextFragment, why)) return false;
  for (auto [program, u] :
       {std::pair{&lit_, &litUniforms_}, std::pair{&printing_, &printingUniforms_}}) {
    u->model = program->Uniform("uModel");
    u->normal = program->Uniform("uNormalMatrix");
    u->viewProj = program->Uniform("uViewProj");
    u->color = program->Uniform("uColor");
    u->smooth = program->Uniform("uSmoothness");
    u->eye = program->Uniform("uEye");
    u->mode = program->Uniform("uMode");
    u->light = program->Uniform("uLightDir");
    u->glyphCount = program->Uniform("uGlyphCount");
    u->glyphBox = program->Uniform("uGlyphBox");
    u->glyphUv = program->Uniform("uGlyphUv");
    u->ink = program->Uniform("uInk");
    u->atlas = program->Uniform("uAtlas");
  }
  uTextViewProj_ = text_.Uniform("uViewProj");
  uTextColor_ = text_.Uniform("uColor");
  uTextAtlas_ = text_.Uniform("uAtlas");

  // Modest triangle counts: software GL draws dozens of balls every frame. A large
  // sphere (a few at most) takes a finer one, so its outline stays round.
  const MeshData shapes[kMeshes] = {MeshData::Sphere(16, 10), MeshData::Box(),
                                    MeshData::Cylinder(48), MeshData::Quad(),
                                    MeshData::Sphere(40, 24)};
  for (int i = 0; i < kMeshes; ++i) {
    GpuMesh& m = meshes_[i];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    // The vertex array must be bound first: it records the index buffer binding and, with each
    // attribute pointer, the vertex buffer bound at that moment. DrawMesh then needs to bind only
    // the array.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(shapes[i].vertices.size() * sizeof(MeshVertex)),
                 shapes[i].vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(shapes[i].indices.size() * sizeof(uint16_t)),
                 shapes[i].indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // A vertex is six floats, with the position at byte 0 and the normal at byte 12. Locations 0
    // and 1 match the layout in the vertex shader.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(3 * sizeof(float)));
    m.indexCount = static_cast<int>(shapes[i].indices.size());
  }
  glGenVertexArrays(1, &textVao_);
  glGenBuffers(1, &textVbo_);
  // The layout is recorded before the buffer has any storage. Draw allocates that later under the
  // same buffer name, so the pointers stay valid when it grows.
  glBindVertexArray(textVao_);
  glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(TextVertex), reinterpret_cast<void*>(0));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(TextVertex),
                        reinterpret_cast<void*>(3 * sizeof(float)));
  glBindVertexArray(0);
  return true;
}

// Lays the text out in atlas pixels, transforms it to world space and appends it to textVertices_
// as one blended item. With an outline width above 0 the item is the outline alone, in `color`;
// the text over it takes a second call.
void SceneRenderer::AddText(Object& object, const std::string& text, float size, Color color,
                            const CameraView& view, const GlyphAtlas& glyphs, float outline) {
  const float pixelHeight = glyphs.worldPixelHeight();
  // Written as negated comparisons so that NaN is turned away as well as zero and negative sizes;
  // this also protects the divisions by pixelHeight and k below.
  if (!(pixelHeight > 0.0f) || !(size > 0.0f)) return;
  // Lines of glyphs, centred on the object in its own x-y plane.
  std::vector<std::vector<GlyphQuad>> lines(1);
  std::vector<float> widths(1, 0.0f);
  for (const uint32_t cp : GlyphSet::Decode(text)) {
    if (cp == '\n') {
      lines.emplace_back();
      widths.push_back(0.0f);
      continue;
    }
    GlyphQuad g;
    // A character without a glyph is left out and takes no width, so the rest of the line closes
    // up.
    if (!glyphs.WorldGlyph(cp, g)) continue;
    // Quads are relative to the pen: shift each by the advance so far.
    g.x0 += widths.back();
    g.x1 += widths.back();
    widths.back() += g.advance;
    lines.back().push_back(g);
  }
  const Transform& t = object.transform();
  // Local units per atlas pixel: a size of 0.3 with glyphs 60 pixels high gives 0.005. It goes
  // into the model matrix, so the layout below can stay in pixels.
  const float k = size / pixelHeight;
  const Mat4 model = Mat4::Compose(t.position(), t.rotation(), t.lossyScale() * k);
  // Half the block's height above the object's centre. Two lines of 60 pixels start at 60 and 0
  // and end at -60; glyph y runs downwards, hence the subtraction from `top` below.
  const float blockTop = static_cast<float>(lines.size()) * pixelHeight * 0.5f;
  Item item;
  item.color = color;
  item.firstVertex = static_cast<int>(textVertices_.size());
  // An outline is the same glyphs drawn eight times around their place, in the text's
  // plane, before the text itself.
  constexpr float kRing[9][2] = {{1, 0},  {0.7071f, 0.7071f},   {0, 1},  {-0.7071f, 0.7071f},
                                 {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f},
                                 {0, 0}};
  const bool ring = outline > 0.0f;
  // The width arrives in local units and the model matrix will multiply by k again, so it is
  // divided out here: 0.0135 / 0.005 shifts the copies by 2.7 pixels.
  const float offset = ring ? outline / k : 0.0f;
  // Plain text runs only pass 8, the zero offset. An outline runs all nine, so its middle is
  // filled as well.
  for (int pass = ring ? 0 : 8; pass < 9; ++pass) {
    const float dx = kRing[pass][0] * offset, dy = kRing[pass][1] * offset;
    for (size_t l = 0; l < lines.size(); ++l) {
      const float left = -widths[l] * 0.5f + dx;
      const float top = blockTop - static_cast<float>(l) * pixelHeight + dy;
      for (const GlyphQuad& g : lines[l]) {
        const Vec3 a = model.TransformPoint({left + g.x0, top - g.y0, 0});
        const Vec3 b = model.TransformPoint({left + g.x1, top - g.y0, 0});
        const Vec3 c = model.TransformPoint({left + g.x1, top - g.y1, 0});
        const Vec3 d = model.TransformPoint({left + g.x0, top - g.y1, 0});
        // Two triangles, a-b-c and a-c-d, with corners named from the top left. Their winding does
        // not matter, since text is drawn with culling off.
        const TextVertex quad[6] = {{a.x, a.y, a.z, g.u0, g.v0}, {b.x, b.y, b.z, g.u1, g.v0},
                                    {c.x, c.y, c.z, g.u1, g.v1}, {a.x, a.y, a.z, g.u0, g.v0},
                                    {c.x, c.y, c.z, g.u1, g.v1}, {d.x, d.y, d.z, g.u0, g.v1}};
        textVertices_.insert(textVertices_.end(), std::begin(quad), std::end(quad));
      }
    }
  }
  item.vertexCount = static_cast<int>(textVertices_.size()) - item.firstVertex;
  // Nothing but line breaks or unknown characters: no vertices were added, so no item is needed.
  if (item.vertexCount == 0) return;
  // The outline sorts just behind its text, so it is drawn first.
  item.depth = view.Depth(t.position()) + (ring ? kOutlineDepth : 0.0f);
  blended_.push_back(item);
}

// Adds one object's enabled components to the draw lists: one item for a mesh, and up to two for a
// text. Without glyphs, texts are skipped and meshes are still collected.
void SceneRenderer::Collect(Object& object, const CameraView& view, const GlyphAtlas* glyphs) {
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
      const Transform& t = object.transform();
      Item item;
      item.mesh = MeshIndex(mesh->kind);
      // The shapes are one unit across, so scale times size is the extent in world units and can
      // serve directly as the model matrix's scale.
      const Vec3 extent = Scaled(t.lossyScale(), mesh->size);
      // The largest axis decides, by absolute value so that a mirrored scale counts too: scale 2
      // with size 0.7 gives 1.4, above 1.2, and takes the finer sphere.
      if (mesh->kind == MeshKind::Sphere &&
          std::max({std::fabs(extent.x), std::fabs(extent.y), std::fabs(extent.z)}) > kLargeSphere)
        item.mesh = kFineSphere;
      item.model = Mat4::Compose(t.position(), t.rotation(), extent);
      item.material = &mesh->material;
      // Only the opaque pass looks at this, and it passes over emissive materials, so glass and
      // glowing spheres show no printed text.
      if (mesh->kind == MeshKind::Sphere && !mesh->surfaceText.empty()) item.printed = mesh;
      item.depth = view.Depth(t.position());
      item.sortingOrder = mesh->sortingOrder;
      if (mesh->material.color.a <= 0.0f) continue;
      const bool opaque = mesh->material.color.a >= kOpaqueAlpha;
      (opaque ? opaque_ : blended_).push_back(item);
    } else if (const auto* text = dynamic_cast<const TextMesh*>(c.get())) {
      if (glyphs && !text->text.empty() && text->color.a > 0.0f) {
        // The outline is added before the text and also sorts slightly farther away, so the text
        // lands on top of it.
        if (text->outline.a > 0.0f) {
          Color outline = text->outline;
          outline.a *= text->color.a;
          AddText(object, text->text, text->size, outline, view, *glyphs,
                  text->size * kOutlineShare);
        }
        AddText(object, text->text, text->size, text->color, view, *glyphs);
      }
    }
  }
}

// Makes a mesh program current and points u_ at its uniforms. SetSurfaceText and DrawMesh write
// through u_, so this must run before them and again after any other program was used. Values that
// stay the same for the whole view are set here, once per switch.
void SceneRenderer::UseMeshProgram(const GlProgram& program, const MeshUniforms& uniforms,
                                   const CameraView& view) {
  glUseProgram(program.id());
  u_ = &uniforms;
  glUniformMatrix4fv(u_->viewProj, 1, GL_FALSE, view.viewProjection.m);
  glUniform3f(u_->eye, view.eye.x, view.eye.y, view.eye.z);
  glUniform3f(u_->light, kLightDirection.x, kLightDirection.y, kLightDirection.z);
  // The plain program declares no uAtlas; GL ignores a write to location -1, which is what it
  // reports for such a name.
  glUniform1i(u_->atlas, 0);
}

// Needs the printing program current and glyphs_ set. Uniforms keep their values between draws, so
// every printed sphere must call this before its DrawMesh or it would show the previous one's
// text.
void SceneRenderer::SetSurfaceText(const MeshRenderer& printed) {
  int count = 0;
  // Room for kMaxSurfaceGlyphs glyphs of four floats each; the loop relies on the layout returning
  // no more than that.
  float boxes[4 * kMaxSurfaceGlyphs], uvs[4 * kMaxSurfaceGlyphs];
  for (const SurfaceGlyph& g :
       LayOutSurfaceText(printed.surfaceText, printed.surfaceTextSize, *glyphs_)) {
    const float box[4] = {g.x0, g.y0, g.x1, g.y1}, uv[4] = {g.u0, g.v0, g.u1, g.v1};
    std::copy(box, box + 4, boxes + 4 * count);
    std::copy(uv, uv + 4, uvs + 4 * count);
    ++count;
  }
  glUniform1i(u_->glyphCount, count);
  // With a count of 0 the shader leaves its loop at once, so boxes from an earlier sphere do no
  // harm.
  if (count == 0) return;
  glUniform4fv(u_->glyphBox, count, boxes);
  glUniform4fv(u_->glyphUv, count, uvs);
  const Color ink = printed.surfaceTextColor;
  glUniform4f(u_->ink, ink.r, ink.g, ink.b, ink.a);
}

void SceneRenderer::DrawMesh(const Item& item, int mode) {
  const GpuMesh& m = meshes_[item.mesh];
  const Material& material = *item.material;
  glUniformMatrix4fv(u_->model, 1, GL_FALSE, item.model.m);
  // Normals need their own matrix: under an uneven scale, such as a flattened sphere, the model
  // matrix would tilt them off the surface.
  const Mat4 n = item.model.NormalMatrix();
  // The upper-left 3x3 part, first index running fastest, because GL reads the nine values column
  // by column.
  const float normal[9] = {n.at(0, 0), n.at(1, 0), n.at(2, 0), n.at(0, 1), n.at(1, 1),
                           n.at(2, 1), n.at(0, 2), n.at(1, 2), n.at(2, 2)};
  glUniformMatrix3fv(u_->normal, 1, GL_FALSE, normal);
  glUniform4f(u_->color, material.color.r, material.color.g, material.color.b, material.color.a);
  // The shader mixes the highlight's exponent between 6 and 90 with this value, so 0.6 gives 56.4;
  // clamping keeps it inside that span.
  glUniform1f(u_->smooth, std::clamp(material.smoothness, 0.0f, 1.0f));
  glUniform1i(u_->mode, mode);
  glBindVertexArray(m.vao);
  glDrawElements(GL_TRIANGLES, m.indexCount, GL_UNSIGNED_SHORT, nullptr);
  ++stats_.meshes;
  stats_.triangles += m.indexCount / 3;
}

// Needs a successful Init and the GL context current. `glyphs` may be null, in which case meshes
// are still drawn.
void SceneRenderer::Draw(Engine& engine, const CameraView& view, const GlyphAtlas* glyphs) {
  stats_ = {};
  opaque_.clear();
  blended_.clear();
  textVertices_.clear();
  auto visit = [this, &view, glyphs](Object& o) { Collect(o, view, glyphs); };
  WalkActive(engine.persistentScene(), visit);
  if (const Scene* scene = engine.activeScene()) WalkActive(*scene, visit);

  // Nearest first, so the depth test can reject hidden fragments before they are shaded. The order
  // affects cost, not the picture.
  std::sort(opaque_.begin(), opaque_.end(),
            [](const Item& a, const Item& b) { return a.depth < b.depth; });
  // The sorting order outranks distance: an item of order 1 is drawn after all of order 0, however
  // far away it is. Ties keep the order in which the scenes were walked, so overlapping items do
  // not swap between frames.
  std::stable_sort(blended_.begin(), blended_.end(), [](const Item& a, const Item& b) {
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth > b.depth;
  });

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // World space is left-handed: through the view's mirror, outward faces wind clockwise.
  glFrontFace(GL_CW);

  // Stays null until the atlas has a texture; printed spheres then go through the plain pass below
  // and appear without their text.
  glyphs_ = glyphs && glyphs->worldTexture() ? glyphs : nullptr;
  if (glyphs_) {
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glyphs_->worldTexture());
  }
  // The printed spheres first (they stand in front of most else), with their program.
  bool printing = false;
  // This test and the one in the plain loop below must remain exact opposites, or an opaque item
  // would be drawn twice or not at all.
  for (const Item& item : opaque_) {
    if (!item.printed || !glyphs_ || item.material->emissive) continue;
    if (!printing) UseMeshProgram(printing_, printingUniforms_, view);
    printing = true;
    SetSurfaceText(*item.printed);
    DrawMesh(item, kLit);
  }
  // Called even when nothing was printed, because u_ and the current program may be left from the
  // printing pass or from an earlier frame.
  UseMeshProgram(lit_, litUniforms_, view);
  for (const Item& item : opaque_)
    if (!(item.printed && glyphs_ && !item.material->emissive))
      DrawMesh(item, item.material->emissive ? kGlow : kLit);

  if (!textVertices_.empty()) {
    // All text goes up in one upload before the blended pass; each item then draws its own range
    // from firstVertex.
    glBindBuffer(GL_ARRAY_BUFFER, textVbo_);
    const size_t bytes = textVertices_.size() * sizeof(TextVertex);
    if (bytes > textCapacity_) {
      // Doubling leaves room to grow: 12,000 bytes of text reserve 24,000, and later frames reuse
      // that storage. The old contents can go, as the whole list is rewritten each time.
      textCapacity_ = bytes * 2;
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(textCapacity_), nullptr,
                   GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), textVertices_.data());
  }

  glEnable(GL_BLEND);
  // Alpha has its own factors so that the canvas's stays right: half-clear over solid gives 0.5 +
  // 1 * 0.5 = 1, where using the source alpha twice would give 0.75 and make the canvas partly
  // see-through.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Blended items are still hidden by opaque ones in front of them, but leave no depth themselves,
  // so they cannot cut holes in each other.
  glDepthMask(GL_FALSE);
  int program = 0;  // 1 meshes, 2 text
  for (const Item& item : blended_) {
    // An index of 0 or more marks a mesh; the other items are ranges of text vertices.
    if (item.mesh >= 0) {
      if (program != 1) {
        UseMeshProgram(lit_, litUniforms_, view);
        program = 1;
      }
      const bool glow = item.material->emissive;
      // Glass shows its far side through its near one; a glow is one shell.
      if (glow)
        glEnable(GL_CULL_FACE);
      else
        glDisable(GL_CULL_FACE);
      DrawMesh(item, glow ? kGlow : kGlass);
    } else if (glyphs && glyphs->worldTexture()) {
      // DrawMesh binds its own vertex array and the mesh branch may turn culling on, so both are
      // set again on each return from meshes to text. Consecutive texts share one setup and change
      // only the colour.
      if (program != 2) {
        glUseProgram(text_.id());
        glUniformMatrix4fv(uTextViewProj_, 1, GL_FALSE, view.viewProjection.m);
        glUniform1i(uTextAtlas_, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, glyphs->worldTexture());
        glBindVertexArray(textVao_);
        glDisable(GL_CULL_FACE);
        program = 2;
      }
      glUniform4f(uTextColor_, item.color.r, item.color.g, item.color.b, item.color.a);
      glDrawArrays(GL_TRIANGLES, item.firstVertex, item.vertexCount);
      ++stats_.texts;
    }
  }
  // Depth writes must come back on, because clearing the depth buffer has no effect while they are
  // masked. Blending is left enabled for whatever draws next.
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace brim
