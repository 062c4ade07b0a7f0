// Draws the UI widgets of a frame through Dear ImGui's draw lists (and its OpenGL3
// backend), over the 3D world: every active object with a RectTransform, in tree
// order (the active scene, then the objects that survive scene loads, on top), each
// in its rectangle mapped onto the window (CanvasMapping).
//
// What is drawn: an Image as a filled shape in its colour (buttons and boxes rounded
// with a soft shadow, small square images as discs; an Image whose sprite names a
// picture drawn at run time shows that picture, tinted by its colour; a disc with a ring
// width as a ring); a Button's image multiplied by its tint, darker while held, greyed
// while it cannot be pressed; a RawImage as its colour with its picture fitted over it
// (turned and mirrored as its object's rotation says); a Text wrapped to its
// rectangle's width, centred vertically, aligned as set, and shrunk when it would
// overflow. Canvas groups multiply the alpha of everything
// below them. The image of a scene's root that covers the whole canvas is the
// backdrop: it is drawn behind the world (Backdrop), not over it. An ad on screen is
// drawn last, over everything, as the house ad (house_ad:: layout).
//
// Fonts: Korean and Latin from TrueType files (Nanum), baked only with the characters
// the texts of the frame use, at the sizes they are drawn at. A text with a character
// the atlas lacks makes Prepare rebuild it (a few milliseconds), so the atlas stays
// small whatever the language.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/GlyphSet.h"
#include "platform/render/PictureTextures.h"
#include "platform/window/CanvasMapping.h"

struct ImGuiContext;
struct ImFont;
struct ImDrawList;

namespace brim {

class Engine;
class Object;
class TouchInput;
class RawImage;
class ScreenAd;

class UiRenderer : public GlyphAtlas {
 public:
  UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;
  ~UiRenderer() override;

  // Needs the GL context current. `regularFont` and `boldFont` are TrueType files (the
  // same file for both is fine); without a readable one the atlas falls back to
  // ImGui's built-in Latin font, with a log line. False (with `why`) when the GL
  // backend cannot start.
  bool Init(const std::string& regularFont, const std::string& boldFont, std::string* why);

  // Collects the characters of every text the frame shows (UI and world) and rebuilds
  // the atlas when one is missing or the window's scale changed. Before drawing.
  void Prepare(Engine& engine, const CanvasMapping& mapping);
  // Draws the widgets (and the ad on screen) over what is in the framebuffer.
  void Draw(Engine& engine, const CanvasMapping& mapping, const TouchInput* touch,
            int drawableWidth, int drawableHeight, float deltaSeconds);

  // The colour behind the world: the camera's background under the canvas backdrop.
  static Color Backdrop(Engine& engine, Color cameraBackground);

  int atlasWidth() const { return atlasWidth_; }
  int atlasHeight() const { return atlasHeight_; }
  int atlasBuilds() const { return builds_; }

  unsigned worldTexture() const override;
  float worldPixelHeight() const override;
  bool WorldGlyph(uint32_t codepoint, GlyphQuad& out) const override;

 private:
  // A baked font: a weight and a size step.
  struct FontKey {
    bool bold = false;
    int step = 0;  // index into the size steps; kWorldStep for world text
    bool operator<(const FontKey& o) const {
      return bold != o.bold ? bold < o.bold : step < o.step;
    }
  };
  struct FontSlot {
    GlyphSet glyphs;
    ImFont* font = nullptr;
    std::vector<uint16_t> ranges;  // alive until the next build: the atlas points at it
  };
  struct DrawContext;

  FontKey KeyFor(float logicalSize, bool bold) const;
  bool Want(const FontKey& key, const std::string& text);
  void Rebuild();
  void DrawObject(DrawContext& dc, Object& object, float alpha, bool interactable,
                  bool insideButton);
  void DrawText(DrawContext& dc, const std::string& text, Rect rect, float size, Color color,
                int align, bool bold);
  // The house ad: our own card (never the ad unit's identifier) with its close buttons.
  void DrawHouseAd(DrawContext& dc, const ScreenAd& ad);
  void DrawHouseBanner(DrawContext& dc);
  void DrawRawImage(DrawContext& dc, const Object& object, const RawImage& raw, Rect px,
                    float alpha);

  ImGuiContext* context_ = nullptr;
  bool backendReady_ = false;
  std::vector<unsigned char> regular_;
  std::vector<unsigned char> bold_;
  std::map<FontKey, FontSlot> fonts_;
  bool dirty_ = true;
  float bakedScale_ = 0.0f;  // mapping scale the fonts were baked for
  int atlasWidth_ = 0, atlasHeight_ = 0, builds_ = 0;
  int loggedWidth_ = 0, loggedHeight_ = 0;
  std::map<std::string, bool> seen_;  // texts already checked, by key and text
  PictureTextures pictures_;          // textures of the pictures drawn at run time
};

}  // namespace brim
