/*
 * Draws the 2D canvas over a frame with Dear ImGui's background draw list and bakes the glyphs for
 * it, world text included, into one font atlas. Prepare walks the active and the persistent scene,
 * gathers the characters each font size and weight needs in fonts_, and rebuilds the atlas when
 * something is new or the scale has changed. Draw then looks fonts up without adding any, so
 * Prepare has to run first, and a text whose key it did not ask for is not drawn. The world-text
 * accessors read one extra slot of the same atlas. Init comes before all of this and needs the GL
 * context current.
 */
#include "platform/render/UiRenderer.h"

#include <backends/imgui_impl_opengl3.h>
#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Services.h"
#include "platform/ads/AdNetwork.h"
#include "platform/render/FontFile.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/HouseAd.h"
#include "platform/ui/TouchInput.h"
#include "platform/ui/Widgets.h"

namespace brim {

namespace {

// Font sizes baked, in canvas pixels; a text uses the smallest step at least its size
// (drawn a little smaller when it falls between two).
constexpr float kSizeSteps[] = {13, 16, 20, 24, 30, 36, 44, 56, 72};
constexpr int kStepCount = static_cast<int>(sizeof(kSizeSteps) / sizeof(kSizeSteps[0]));
// Lies outside kSizeSteps on purpose, so world glyphs get a slot of their own in fonts_. Code that
// indexes the table with a key's step has to rule this value out first.
constexpr int kWorldStep = 1000;
constexpr float kWorldPixels = 64.0f;  // world text is drawn from glyphs of this height
constexpr float kBoldFrom = 36.0f;     // texts this large (and every button label) are bold
// Bounds the memory of seen_: a running counter makes a new string with each change. Emptying the
// cache costs no glyphs, just a second look at texts already known.
constexpr size_t kSeenLimit = 8192;
constexpr float kMinShrink =
    0.55f;  // a text that does not fit shrinks to this share of its size at most
constexpr float kSmallestPixels = 24.0f;  // nor below this (12 CSS px on a phone 390 px wide)
constexpr float kFullAsciiUpTo = 24.0f;   // sizes that get every ASCII letter baked up front

// Button states, as a phone's toolkit shows them.
constexpr float kHeldShade = 0.80f;
constexpr float kHoverShade = 0.95f;
constexpr float kDisabledShade = 0.85f;
constexpr float kDisabledAlpha = 0.5f;

const char* const kAdBadge = "AD";
// Not drawn as a text: Prepare passes it to Want for the characters of the countdown line.
const char* const kAdDigits = "0123456789 Ad ends in s Watched";
const char* const kAdCross = "X";

// `alpha` multiplies the colour's own alpha before the clamp, so channels outside 0 to 1 saturate
// instead of wrapping. For example c.a = 0.9 with alpha = 0.5 gives 0.45 * 255 = 114.75, stored as
// 115.
ImU32 ToU32(Color c, float alpha = 1.0f) {
  auto channel = [](float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
  };
  return IM_COL32(channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha));
}

// Leaves alpha alone: a darker button stays as opaque as it was.
Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The slack of half a unit at the origin and one unit in size lets a rectangle that layout
// arithmetic left slightly short still count as covering.
bool CoversCanvas(Rect r, float canvasHeight) {
  return r.x <= 0.5f && r.y <= 0.5f && r.w >= kCanvasWidth - 1 && r.h >= canvasHeight - 1;
}

// Asks for the component alone, not whether it is enabled: an object under a disabled
// RectTransform is still no root.
bool HasRectAncestor(const Object& o) {
  for (const Object* p = o.parent(); p; p = p->parent())
    if (p->GetComponent<RectTransform>()) return true;
  return false;
}

// The root's own image that serves as backdrop, if this object is such a root.
const Image* BackdropImage(const Object& o) {
  // Backdrop and DrawObject both decide by this function: the first mixes the image into the
  // background colour, the second leaves it out. A test changed for one of them alone would lose
  // the image or lay it on twice.
  if (HasRectAncestor(o)) return nullptr;
  const RectTransform* rect = o.GetComponent<RectTransform>();
  const Image* image = o.GetComponent<Image>();
  if (!rect || !image || !rect->enabled() || !image->enabled() ||
      !CoversCanvas(rect->Placed(), o.engine().canvasHeight()))
    return nullptr;
  return image;
}

// The font file's bytes when it is one the UI library can read safely; otherwise none,
// with a log line (a missing file is said once, by the caller).
std::vector<unsigned char> ReadFont(const std::string& path) {
  std::error_code ec;
  // The error_code overload answers false when the lookup itself fails, where the plain one would
  // throw.
  if (!std::filesystem::exists(path, ec)) return {};
  const std::optional<std::string> bytes = Resources::ReadFile(path);
  if (!bytes) return {};
  std::string why;
  // Checked before ImGui sees the bytes: its TrueType reader follows the offsets in the file
  // without testing them against the file's size.
  if (!CheckFontFile(*bytes, &why)) {
    Log::Error("font " + path + " refused: " + why);
    return {};
  }
  return std::vector<unsigned char>(bytes->begin(), bytes->end());
}

}  // namespace

// What one Draw call hands down its tree. It holds references, so it must not outlive that call;
// `touch` may be null, and then no button looks held or hovered. DrawHouseAd makes a second one
// with a shifted map that adds to the same list.
struct UiRenderer::DrawContext {
  Engine& engine;
  const CanvasMapping& map;
  const TouchInput* touch;
  ImDrawList* list;
};

UiRenderer::UiRenderer() = default;

// Needs the GL context still current, because the backend deletes its GL objects. The backend has
// to shut down before its ImGui context is destroyed. Without a context there is nothing to undo,
// and after a failed Init backendReady_ is false, so the backend is not shut down a second time.
UiRenderer::~UiRenderer() {
  if (!context_) return;
  ImGui::SetCurrentContext(context_);
  pictures_.Release();
  if (backendReady_) ImGui_ImplOpenGL3_Shutdown();
  ImGui::DestroyContext(context_);
}

// The font files are read once and their bytes kept, since each Rebuild parses them again.
// Unusable fonts are not a failure, the built-in one steps in; false means that the OpenGL backend
// did not start, with the reason in `why` unless that is null.
bool UiRenderer::Init(const std::string& regularFont, const std::string& boldFont,
                      std::string* why) {
  IMGUI_CHECKVERSION();
  context_ = ImGui::CreateContext();
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // Null names keep ImGui from writing its settings and log files into the working directory.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  io.Fonts->TexGlyphPadding =
      2;  // the world draws glyphs smaller than baked: keep neighbours apart
  regular_ = ReadFont(regularFont);
  // One path for both weights is read once: an empty bold_ makes Rebuild use regular_ for bold
  // keys too.
  bold_ = boldFont == regularFont ? std::vector<unsigned char>{} : ReadFont(boldFont);
  // Rebuild looks at regular_ alone to choose between a file and the built-in font, so a lone
  // usable bold file has to move there.
  if (regular_.empty() && !bold_.empty()) std::swap(regular_, bold_);
  if (regular_.empty())
    Log::Warning("no usable font at " + regularFont +
                 "; texts are drawn in the built-in Latin font (no Korean)");
#if defined(__EMSCRIPTEN__)
  // Browsers offer WebGL 2, whose shaders are GLSL ES 3.00; the desktop build uses a core profile.
  const char* glsl = "#version 300 es";
#else
  const char* glsl = "#version 330 core";
#endif
  if (!ImGui_ImplOpenGL3_Init(glsl)) {
    if (why) *why = "the UI's OpenGL backend did not start";
    return false;
  }
  // The backend's shaders and buffers now, not at the first frame: creating them later
  // would upload the atlas again from data that Rebuild has already released.
  if (!ImGui_ImplOpenGL3_CreateDeviceObjects()) {
    if (why) *why = "the UI's OpenGL objects could not be created";
    ImGui_ImplOpenGL3_Shutdown();
    return false;
  }
  // Set before Rebuild, which uploads the atlas texture only when the backend is ready, and read
  // by the destructor.
  backendReady_ = true;
  Rebuild();
  return true;
}

// Takes the first step that is at least 98% of the size, so a size just above a step does not jump
// to the next: 24.4 looks for 23.9 and gets 24, while 26 looks for 25.48 and gets 30. Beyond the
// table the last step stands and its glyphs are enlarged. Prepare and DrawText both come through
// here, which is what makes a baked font findable again.
UiRenderer::FontKey UiRenderer::KeyFor(float logicalSize, bool bold) const {
  FontKey key;
  key.bold = bold;
  key.step = kStepCount - 1;
  for (int i = 0; i < kStepCount; ++i)
    if (kSizeSteps[i] >= logicalSize * 0.98f) {
      key.step = i;
      break;
    }
  return key;
}

// Notes that `text` will be drawn with `key`. The result is true when the text brought new
// characters, but what triggers the rebuild is dirty_, which is also set for a slot that has no
// font yet.
bool UiRenderer::Want(const FontKey& key, const std::string& text) {
  // Looking the key up creates its slot, and Rebuild bakes a font for each slot in fonts_.
  FontSlot& slot = fonts_[key];
  if (!slot.font && slot.glyphs.size() == 0) {
    // Digits and the usual signs at every size, the whole of ASCII at the smaller ones,
    // so that counters and names changing as the game runs rarely need a rebuild.
    slot.glyphs.Add("0123456789 .,:;%+-/()?!#*");
    // The world step must be ruled out before the table is read: it is far past the end.
    if (key.step != kWorldStep && kSizeSteps[key.step] <= kFullAsciiUpTo)
      for (char c = 0x20; c < 0x7F; ++c) slot.glyphs.Add(static_cast<uint32_t>(c));
  }
  // Comes before the early returns: a first text such as "12" adds nothing to the starting digits,
  // yet its new size still needs a font.
  if (!slot.font) dirty_ = true;
  if (seen_.size() > kSeenLimit) seen_.clear();
  // The key is the text, a separator, the weight and the step: "Play" in bold at 30 becomes
  // "Play", 0x1F, "b4". Weight and step belong in it because each slot has its own glyph set, so a
  // text known at one size may be new at another.
  std::string cacheKey = text;
  cacheKey += '\x1f';
  cacheKey += key.bold ? 'b' : 'r';
  cacheKey += std::to_string(key.step);
  // A text seen before ends here, which spares decoding each unchanged text again in each frame.
  if (!seen_.emplace(std::move(cacheKey), true).second) return false;
  if (!slot.glyphs.Add(text)) return false;
  dirty_ = true;
  return true;
}

// Bakes the whole atlas anew from fonts_. Earlier ImFont pointers, glyph coordinates and the
// texture id are void afterwards, so they must be fetched again. It must not run between ImGui's
// NewFrame and Render, while the atlas is in use; Prepare calls it before that.
void UiRenderer::Rebuild() {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  if (backendReady_) ImGui_ImplOpenGL3_DestroyFontsTexture();
  io.Fonts->Clear();
  // In Init no text has been asked for yet; the world slot gives the first atlas a font to build.
  if (fonts_.empty()) fonts_[FontKey{true, kWorldStep}];
  for (auto& [key, slot] : fonts_) {
    slot.glyphs.Add(' ');
    slot.glyphs.Add('?');  // the atlas's stand-in for characters no font has
    slot.glyphs.Add(GlyphSet::kReplacement);
    // Kept in the slot, not in a local: ImGui stores just the pointer to the ranges and reads them
    // in Build, after this loop has ended.
    slot.ranges = slot.glyphs.Ranges();
    // Canvas fonts are baked at their size on the screen: step 30 at scale 0.5 gives 15 px, and
    // step 13 gives 6.5, rounded to 7 and raised to 8. World glyphs keep one height whatever the
    // canvas scale.
    const float px =
        key.step == kWorldStep
            ? kWorldPixels
            : std::max(8.0f, std::round(kSizeSteps[key.step] * std::max(0.1f, bakedScale_)));
    if (regular_.empty()) {
      ImFontConfig cfg;
      cfg.SizePixels = px;
      slot.font = io.Fonts->AddFontDefault(&cfg);
      continue;
    }
    // Without a bold file, bold keys keep slots of their own but get the regular shapes.
    std::vector<unsigned char>& main = key.bold && !bold_.empty() ? bold_ : regular_;
    // The atlas copies the file for every font it is given (freed once built), so each
    // size costs its file's size while it builds: sizes are few, and the two weights
    // cover the same characters, so none needs the other merged in.
    ImFontConfig cfg;
    // The bytes stay with regular_ and bold_, which the next Rebuild reads again; the atlas must
    // not free them.
    cfg.FontDataOwnedByAtlas = false;
    // Small text gains the most from finer horizontal placement; at large sizes the doubled width
    // would mostly cost atlas space.
    cfg.OversampleH = px < 28.0f ? 2 : 1;
    cfg.OversampleV = 1;
    const auto* ranges = reinterpret_cast<const ImWchar*>(slot.ranges.data());
    slot.font = io.Fonts->AddFontFromMemoryTTF(main.data(), static_cast<int>(main.size()), px, &cfg,
                                               ranges);
  }
  // Clear destroys the fonts just added, so each slot is pointed at the one built-in font before
  // anything can look it up. Slots then share a single size, and DrawText scales from that.
  if (!io.Fonts->Build()) {
    Log::Error("the UI's font atlas could not be built; texts fall back to the built-in font");
    io.Fonts->Clear();
    ImFont* fallback = io.Fonts->AddFontDefault();
    for (auto& [key, slot] : fonts_) slot.font = fallback;
    io.Fonts->Build();
  }
  atlasWidth_ = io.Fonts->TexWidth;
  atlasHeight_ = io.Fonts->TexHeight;
  if (backendReady_) {
    // Also sets the atlas's TexID, which worldTexture hands out.
    ImGui_ImplOpenGL3_CreateFontsTexture();
    io.Fonts->ClearTexData();  // the pixels live in the texture now
  }
  // Drops the copies of the font files and the build settings. The fonts and their glyph tables
  // remain, and measuring, drawing and WorldGlyph need no more than those.
  io.Fonts->ClearInputData();
  // Logged when the size changes, not at each build, so that a few added characters do not fill
  // the log.
  if (atlasWidth_ != loggedWidth_ || atlasHeight_ != loggedHeight_) {
    size_t characters = 0;
    for (const auto& [key, slot] : fonts_) characters += slot.glyphs.size();
    Log::Info("UI font atlas: " + std::to_string(atlasWidth_) + " x " +
              std::to_string(atlasHeight_) + " for " + std::to_string(characters) +
              " characters in " + std::to_string(fonts_.size()) + " sizes");
    loggedWidth_ = atlasWidth_;
    loggedHeight_ = atlasHeight_;
  }
  ++builds_;
  // Cleared after the fallback as well: a failed build is tried again when something new is
  // wanted, not in each frame.
  dirty_ = false;
}

// Call it once per frame before Draw and outside an ImGui frame, as it may replace the atlas.
void UiRenderer::Prepare(Engine& engine, const CanvasMapping& mapping) {
  // A tiny change of scale does not rebuild: DrawText scales the baked glyphs to the exact size
  // anyway.
  if (std::fabs(mapping.scale - bakedScale_) > 0.01f) {
    bakedScale_ = mapping.scale;
    dirty_ = true;
  }
  struct Walker {
    UiRenderer& self;
    void Visit(Object& o, bool insideButton) {
      // An inactive object ends the walk for its whole subtree; its texts are baked by the first
      // Prepare after it becomes active.
      if (!o.activeInHierarchy()) return;
      insideButton = insideButton || o.GetComponent<Button>() != nullptr;
      for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (const auto* text = dynamic_cast<const Text*>(c.get())) {
          if (!text->text().empty())
            self.Want(self.KeyFor(text->fontSize, insideButton || text->fontSize >= kBoldFrom),
                      text->text());
        } else if (const auto* world = dynamic_cast<const TextMesh*>(c.get())) {
          // World text shares one bold slot whatever its size in the scene, and text printed on a
          // mesh uses the same one.
          if (!world->text.empty()) self.Want(FontKey{true, kWorldStep}, world->text);
        } else if (const auto* mesh = dynamic_cast<const MeshRenderer*>(c.get())) {
          if (!mesh->surfaceText.empty()) self.Want(FontKey{true, kWorldStep}, mesh->surfaceText);
        }
      }
      for (const auto& child : o.children()) Visit(*child, insideButton);
    }
  } walker{*this};
  if (const Scene* scene = engine.activeScene())
    for (const auto& root : scene->roots()) walker.Visit(*root, false);
  for (const auto& root : engine.persistentScene().roots()) walker.Visit(*root, false);
  const HouseAdCopy& copy = engine.services().houseAds;
  // The sizes and weights asked for here must match those in DrawHouseAd, or its texts find no
  // font. Sizes may share a slot: 26 and 30 in bold both land on step 30.
  if (const ScreenAd* ad = house_ad::OnScreen(engine.services())) {
    const HouseAdCopy::Message message = house_ad::MessageFor(engine.services(), ad->HouseAd());
    Want(KeyFor(26, true), kAdBadge);
    Want(KeyFor(26, true), kAdDigits);
    Want(KeyFor(26, true), copy.endsIn + copy.watched);
    Want(KeyFor(46, true), message.title);
    Want(KeyFor(30, false), message.text);
    Want(KeyFor(30, true), copy.close);
    Want(KeyFor(30, true), copy.skip);
    Want(KeyFor(30, true), kAdCross);
  }
  // Asked for whether or not a banner shows, so that its appearance needs no rebuild in the middle
  // of play.
  Want(KeyFor(24, true), copy.banner);
  Want(KeyFor(24, true), kAdBadge);
  // However many texts were new, the atlas is built at most once per call.
  if (dirty_) Rebuild();
}

// Zero before Init. The id changes when the atlas is rebuilt, so it should be asked for again
// after each Prepare. The context that was current is put back, as the caller may be using
// another.
unsigned UiRenderer::worldTexture() const {
  if (!context_) return 0;
  ImGuiContext* previous = ImGui::GetCurrentContext();
  ImGui::SetCurrentContext(context_);
  const auto id = static_cast<unsigned>(reinterpret_cast<intptr_t>(ImGui::GetIO().Fonts->TexID));
  ImGui::SetCurrentContext(previous);
  return id;
}

// Read from the font instead of kWorldPixels because the fallback font has another height; zero
// while the slot has no font.
float UiRenderer::worldPixelHeight() const {
  const auto it = fonts_.find(FontKey{true, kWorldStep});
  return it != fonts_.end() && it->second.font ? it->second.font->FontSize : 0.0f;
}

// Fills `out` with the glyph's box in baked pixels relative to the pen, y down, its atlas
// coordinates and its advance. Code points above 0xFFFF are refused, since the cast to a 16-bit
// ImWchar would turn them into other characters.
bool UiRenderer::WorldGlyph(uint32_t codepoint, GlyphQuad& out) const {
  const auto it = fonts_.find(FontKey{true, kWorldStep});
  if (it == fonts_.end() || !it->second.font || codepoint > 0xFFFF) return false;
  // For a character that was not baked this gives the font's fallback glyph; null means that there
  // is none of those either.
  const ImFontGlyph* g = it->second.font->FindGlyph(static_cast<ImWchar>(codepoint));
  if (!g) return false;
  out = {g->X0, g->Y0, g->X1, g->Y1, g->U0, g->V0, g->U1, g->V1, g->AdvanceX};
  return true;
}

// Lays the root backdrop images over the camera's colour, the active scene's first and the
// persistent scene's on top, in root order. A white image of alpha 0.25 over black gives a grey of
// 0.25. The result is opaque whatever came in.
Color UiRenderer::Backdrop(Engine& engine, Color cameraBackground) {
  Color out = cameraBackground;
  out.a = 1.0f;
  auto over = [&out](const Scene& scene) {
    for (const auto& root : scene.roots()) {
      if (!root->activeInHierarchy()) continue;
      if (const Image* image = BackdropImage(*root)) {
        const float a = std::clamp(image->color.a, 0.0f, 1.0f);
        out = {image->color.r * a + out.r * (1 - a), image->color.g * a + out.g * (1 - a),
               image->color.b * a + out.b * (1 - a), 1.0f};
      }
    }
  };
  if (const Scene* scene = engine.activeScene()) over(*scene);
  over(engine.persistentScene());
  return out;
}

// Draws `text` inside `rect` (canvas units): wrapped to its width, shrunk in steps of 10% while it
// does not fit, centred vertically and aligned by `align`. It never bakes: the atlas is locked
// while an ImGui frame is open, so an unknown key draws nothing.
void UiRenderer::DrawText(DrawContext& dc, const std::string& text, Rect rect, float size,
                          Color color, int align, bool bold) {
  if (text.empty() || color.a <= 0.0f) return;
  const auto it = fonts_.find(KeyFor(size, bold));
  if (it == fonts_.end() || !it->second.font) return;
  ImFont* font = it->second.font;
  const Rect px = dc.map.Pixels(rect);
  const float pad = 2.0f * dc.map.scale;
  // At least one pixel, for a rectangle narrower than its own padding.
  const float wrap = std::max(1.0f, px.w - 2 * pad);
  const char* begin = text.c_str();
  const char* end = begin + text.size();

  // Wrap at the rectangle's width; shrink until the block fits its height and no word
  // overflows sideways.
  float pixels = size * dc.map.scale;
  struct Line {
    const char* b;
    const char* e;
    float width;
  };
  std::vector<Line> lines;
  // The floor ends this before the count does: it is at least 0.55 of the size, and 0.9 can be
  // applied five times (0.59) before the next step would go below it. The exit comes before the
  // shrink, so `lines` was measured at the final `pixels`.
  for (int attempt = 0; attempt < 8; ++attempt) {
    lines.clear();
    // Ratio of drawn to baked size, which the wrapping call expects as its scale.
    const float k = pixels / font->FontSize;
    float widest = 0.0f;
    for (const char* s = begin; s < end;) {
      const char* lineEnd = s;
      while (lineEnd < end && *lineEnd != '\n') ++lineEnd;
      // A blank line keeps an entry of its own, so it takes up height between paragraphs.
      if (s == lineEnd) {
        lines.push_back({s, s, 0.0f});
      } else {
        for (const char* p = s; p < lineEnd;) {
          const char* brk = font->CalcWordWrapPositionA(k, p, lineEnd, wrap);
          if (brk == p) brk = p + 1;  // a single character wider than the box
          // Spaces at the break are left out of the width; otherwise centred and right-aligned
          // lines would sit too far left.
          const char* trimmed = brk;
          while (trimmed > p && trimmed[-1] == ' ') --trimmed;
          const float w = font->CalcTextSizeA(pixels, FLT_MAX, 0.0f, p, trimmed).x;
          widest = std::max(widest, w);
          lines.push_back({p, trimmed, w});
          p = brk;
          while (p < lineEnd && *p == ' ') ++p;
        }
      }
      s = lineEnd < end ? lineEnd + 1 : end;
    }
    const float height = static_cast<float>(lines.size()) * pixels;
    // At scale 1, size 60 may go down to 33 (0.55 of it), size 30 to 24 (the smallest readable
    // size wins), and size 20 does not shrink at all.
    const float floor = std::max(kMinShrink * size, std::min(size, kSmallestPixels)) * dc.map.scale;
    // Half a pixel of slack absorbs rounding. A text that still does not fit at the floor is drawn
    // anyway and overflows.
    if ((height <= px.h + 0.5f && widest <= wrap + 0.5f) || pixels * 0.9f < floor) break;
    pixels *= 0.9f;
  }
  // Drop leading and trailing empty lines (texts written as multi-line strings).
  while (!lines.empty() && lines.front().b == lines.front().e) lines.erase(lines.begin());
  while (!lines.empty() && lines.back().b == lines.back().e) lines.pop_back();
  if (lines.empty()) return;

  const float lineHeight = pixels;
  const float blockHeight = static_cast<float>(lines.size()) * lineHeight;
  float y = px.y + (px.h - blockHeight) * 0.5f;
  const ImU32 col = ToU32(color);
  for (const Line& line : lines) {
    float x = px.x + pad;
    if (align == static_cast<int>(TextAlign::Center)) x = px.x + (px.w - line.width) * 0.5f;
    if (align == static_cast<int>(TextAlign::Right)) x = px.x + px.w - pad - line.width;
    // Whole pixels keep the glyph edges sharp.
    dc.list->AddText(font, pixels, ImVec2(std::round(x), std::round(y)), col, line.b, line.e);
    y += lineHeight;
  }
}

// Draws the object's components in their order, then its children on top. Alpha, interactability
// and the button flag are passed by value, so they reach the subtree and not the siblings.
void UiRenderer::DrawObject(DrawContext& dc, Object& o, float alpha, bool interactable,
                            bool insideButton) {
  if (!o.activeInHierarchy()) return;
  if (const auto* group = o.GetComponent<CanvasGroup>(); group && group->enabled()) {
    // Nested groups multiply: 0.5 inside 0.5 shows at 0.25. In the same way a group can take
    // interactability away, but one further in cannot give it back.
    alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
    interactable = interactable && group->interactable;
  }
  const Button* button = o.GetComponent<Button>();
  if (button && !button->enabled()) button = nullptr;
  insideButton = insideButton || button != nullptr;
  const RectTransform* rt = o.GetComponent<RectTransform>();
  if (rt && rt->enabled() && alpha > 0.0f) {
    const Rect rect = rt->Placed();
    const Rect px = dc.map.Pixels(rect);
    const ImVec2 p0(px.x, px.y), p1(px.x + px.w, px.y + px.h);
    const float s = dc.map.scale;
    const bool backdrop = BackdropImage(o) != nullptr;
    for (const auto& c : o.components()) {
      if (!c->enabled()) continue;
      if (const auto* image = dynamic_cast<const Image*>(c.get())) {
        if (backdrop) continue;
        Color color = image->color;
        // The states exclude one another in this order: not pressable, held, hovered. Hover counts
        // only while nothing is pressed. They change the button's own images; its label keeps its
        // colour.
        if (button) {
          color = Multiply(color, button->tint);
          const bool pressable = interactable && TouchInput::Pressable(*button);
          if (!pressable) {
            color = Shade(color, kDisabledShade);
            color.a *= kDisabledAlpha;
          } else if (dc.touch && dc.touch->held() == &o) {
            color = Shade(color, kHeldShade);
          } else if (dc.touch && !dc.touch->down() && dc.touch->hovered() == &o) {
            color = Shade(color, kHoverShade);
          }
        }
        if (color.a * alpha <= 0.0f) continue;
        // An image whose picture is not found, or has no texture, falls through to the plain shape
        // below.
        if (!image->sprite.empty()) {
          if (const Picture* picture = dc.engine.services().pictures.Find(image->sprite)) {
            if (const unsigned tex = pictures_.Texture(image->sprite, *picture)) {
              dc.list->AddImage(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(tex)), p0, p1,
                                ImVec2(0, 0), ImVec2(1, 1), ToU32(color, alpha));
              continue;
            }
          }
        }
        const bool square = std::fabs(rect.w - rect.h) < 0.5f;
        // Sheets that reach two opposite edges of the canvas are drawn square, edge to edge.
        const bool full = rect.w >= kCanvasWidth - 1 || rect.h >= dc.map.canvasHeight - 1;
        // Shape follows from size: a square of 100 x 100 becomes a disc, while 100 x 101 or 130 x
        // 130 becomes a rounded rectangle.
        const bool disc = square && rect.w <= 120.0f;
        // Translucent shapes get no shadow, as it would show through them.
        const bool solid = color.a * alpha >= 0.6f;
        if (disc && image->ringWidth > 0.0f) {
          // The stroke is centred on its radius: 100 px wide with a ring of 10 gives radius 45 and
          // ink from 40 to 50, flush with the rectangle. The limit of half the width stops a thick
          // ring at the centre.
          const float ring = std::min(image->ringWidth * s, px.w * 0.5f);
          const ImVec2 centre((p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f);
          const float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
          if (fill >= 1.0f) {
            dc.list->AddCircle(centre, (px.w - ring) * 0.5f, ToU32(color, alpha), 40, ring);
          } else if (fill > 0.0f) {
            constexpr float kTurn = 6.28318531f;
            const float top = -0.25f * kTurn;  // y grows downwards: angles turn clockwise
            // The part ring starts at the top and takes segments in proportion: a fill of 0.25
            // runs to three o'clock in 10 of them. A fill of zero draws nothing.
            dc.list->PathArcTo(centre, (px.w - ring) * 0.5f, top, top + kTurn * fill,
                               std::max(2, static_cast<int>(std::ceil(40.0f * fill))));
            dc.list->PathStroke(ToU32(color, alpha), 0, ring);
          }
          continue;
        }
        if (disc) {
          const ImVec2 centre((p0.x + p1.x) * 0.5f, (p0.y + p1.y) * 0.5f);
          const float r = px.w * 0.5f;
          if (solid)
            dc.list->AddCircleFilled(ImVec2(centre.x, centre.y + 2 * s), r,
                                     ToU32({0, 0, 0, 0.16f}, alpha), 40);
          dc.list->AddCircleFilled(centre, r, ToU32(color, alpha), 40);
          // A soft highlight at the upper left reads as a ball.
          if (solid && !button)
            dc.list->AddCircleFilled(ImVec2(centre.x - r * 0.3f, centre.y - r * 0.32f), r * 0.38f,
                                     ToU32({1, 1, 1, 0.22f}, alpha), 24);
          continue;
        }
        // A quarter of the shorter side, up to a limit: a 200 x 60 button at scale 1 gets 15, a
        // 200 x 100 one gets 20.
        const float rounding = full     ? 0.0f
                               : button ? std::min(std::min(px.w, px.h) * 0.25f, 20.0f * s)
                                        : std::min(std::min(px.w, px.h) * 0.25f, 22.0f * s);
        if (solid && !full) {
          // A soft shadow: two widening layers below the shape.
          for (int i = 1; i <= 2; ++i) {
            const float spread = static_cast<float>(i) * 1.5f * s;
            dc.list->AddRectFilled(ImVec2(p0.x - spread * 0.5f, p0.y + spread),
                                   ImVec2(p1.x + spread * 0.5f, p1.y + spread * 1.6f),
                                   ToU32({0.05f, 0.07f, 0.12f, 0.07f}, alpha), rounding + spread);
          }
        }
        dc.list->AddRectFilled(p0, p1, ToU32(color, alpha), rounding);
      } else if (const auto* raw = dynamic_cast<const RawImage*>(c.get())) {
        DrawRawImage(dc, o, *raw, px, alpha);
      } else if (const auto* text = dynamic_cast<const Text*>(c.get())) {
        Color color = text->color;
        color.a *= alpha;
        DrawText(dc, text->text(), rect, text->fontSize, color, static_cast<int>(text->align),
                 insideButton || text->fontSize >= kBoldFrom);
      }
    }
  }
  // Outside the check above: children are visited even when this object has no enabled
  // RectTransform.
  for (const auto& child : o.children()) DrawObject(dc, *child, alpha, interactable, insideButton);
}

void UiRenderer::DrawRawImage(DrawContext& dc, const Object& object, const RawImage& raw, Rect px,
                              float alpha) {
  const ImVec2 p0(px.x, px.y), p1(px.x + px.w, px.y + px.h);
  // Shows as bars beside the fitted picture, and alone while there is no texture.
  dc.list->AddRectFilled(p0, p1, ToU32(raw.color, alpha));
  const unsigned texture = pictures_.TextureFor(raw.texture);
  if (!texture) return;
  // Where the picture's right and up end up on the screen (y up), to whole quarter turns.
  const Quat rot = object.transform().rotation();
  const Vec3 right = rot.Rotate({1, 0, 0}), up = rot.Rotate({0, 1, 0});
  // Snaps a component to -1, 0 or 1, so a picture tilted by 20 degrees (0.94 and 0.34) counts as
  // straight.
  auto axis = [](float v) { return v > 0.5f ? 1 : v < -0.5f ? -1 : 0; };
  int rx = axis(right.x), ry = axis(right.y), ux = axis(up.x), uy = axis(up.y);
  // Right and up must each lie along one screen axis, and not the same one. At 45 degrees both
  // parts of `right` are 0.71 and both count, so the picture is drawn upright instead.
  if ((rx == 0) == (ry == 0) || (ux == 0) == (uy == 0) || (rx != 0) == (ux != 0))
    rx = 1, ry = 0, ux = 0, uy = 1;
  // Fitted into the rectangle, proportions kept.
  const float pw = static_cast<float>(raw.texture->width),
              ph = static_cast<float>(raw.texture->height);
  // A quarter turn swaps the sides: 1280 x 720 is shown as 720 x 1280 and fits a 360 x 640
  // rectangle at scale 0.5.
  const float shownW = rx != 0 ? pw : ph, shownH = rx != 0 ? ph : pw;
  const float scale = std::min(px.w / shownW, px.h / shownH);
  const float hw = shownW * scale * 0.5f, hh = shownH * scale * 0.5f;
  const float cx = px.x + px.w * 0.5f, cy = px.y + px.h * 0.5f;
  // Each screen corner (sx, sy), y up, shows the picture point (right, up)ᵀ · (sx, sy).
  const int corners[4][2] = {{-1, 1}, {1, 1}, {1, -1}, {-1, -1}};
  ImVec2 pos[4], uv[4];
  for (int i = 0; i < 4; ++i) {
    const int sx = corners[i][0], sy = corners[i][1];
    // With a quarter turn to the left, right is (0, 1) and up is (-1, 0): the screen's top left
    // corner (-1, 1) gives u = 1, v = 1, the picture's top right. The next step maps that to (1,
    // 0), as v counts downwards in the texture.
    const float u = static_cast<float>(rx * sx + ry * sy),
                v = static_cast<float>(ux * sx + uy * sy);
    pos[i] = ImVec2(cx + static_cast<float>(sx) * hw, cy - static_cast<float>(sy) * hh);
    uv[i] = ImVec2(u * 0.5f + 0.5f, 0.5f - v * 0.5f);
  }
  dc.list->AddImageQuad(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(texture)), pos[0],
                        pos[1], pos[2], pos[3], uv[0], uv[1], uv[2], uv[3],
                        ToU32({1, 1, 1, 1}, alpha));
}

// Veils the whole canvas with the caller's mapping, then draws the card with a shifted one. Later
// shapes cover earlier ones in the list, so the order of the calls is the stacking.
void UiRenderer::DrawHouseAd(DrawContext& outer, const ScreenAd& ad) {
  const HouseAdCopy& copy = outer.engine.services().houseAds;
  const HouseAdCopy::Message message = house_ad::MessageFor(outer.engine.services(), ad.HouseAd());
  const Rect all = outer.map.Pixels({0, 0, kCanvasWidth, outer.map.canvasHeight});
  outer.list->AddRectFilled(ImVec2(all.x, all.y), ImVec2(all.x + all.w, all.y + all.h),
                            ToU32({0.02f, 0.03f, 0.06f, 0.86f}));
  // The card is laid out on a 9:16 canvas and drawn in the middle of a taller one.
  CanvasMapping m = outer.map;
  // Shift is in canvas units and the offset in pixels, hence the scale.
  m.offsetY += house_ad::Shift(m.canvasHeight) * m.scale;
  DrawContext dc{outer.engine, m, outer.touch, outer.list};
  const float s = m.scale;
  auto box = [&m](Rect r) {
    const Rect p = m.Pixels(r);
    return std::pair<ImVec2, ImVec2>{ImVec2(p.x, p.y), ImVec2(p.x + p.w, p.y + p.h)};
  };
  const Rect card = house_ad::kCard;
  const auto [c0, c1] = box(card);
  dc.list->AddRectFilled(c0, c1, ToU32({0.99f, 0.98f, 0.95f, 1}), 28 * s);
  // A picture band with the title, then the message and the buttons.
  const auto [b0, b1] = box({card.x, card.y, card.w, 380});
  // The same radius as the card's, at the top only, so the band follows the card's corners and
  // ends straight below.
  dc.list->AddRectFilled(b0, b1, ToU32({0.16f, 0.35f, 0.62f, 1}), 28 * s,
                         ImDrawFlags_RoundCornersTop);
  for (int i = 0; i < 7; ++i) {
    const float x = card.x + 95 + static_cast<float>(i) * 68;
    const Rect ball = m.Pixels({x - 26, card.y + 250, 52, 52});
    const Color palette[3] = {
        {0.98f, 0.78f, 0.18f, 1}, {0.90f, 0.45f, 0.20f, 1}, {0.62f, 0.78f, 0.95f, 1}};
    dc.list->AddCircleFilled(ImVec2(ball.x + ball.w * 0.5f, ball.y + ball.h * 0.5f), ball.w * 0.5f,
                             ToU32(palette[i % 3]), 32);
  }
  const auto [badge0, badge1] = box({card.x + 24, card.y + 24, 64, 40});
  dc.list->AddRectFilled(badge0, badge1, ToU32({1, 1, 1, 0.22f}), 20 * s);
  DrawText(dc, kAdBadge, {card.x + 24, card.y + 24, 64, 40}, 26, {1, 1, 1, 0.9f},
           static_cast<int>(TextAlign::Center), true);
  DrawText(dc, message.title, {card.x, card.y + 110, card.w, 100}, 46, {1, 1, 1, 1},
           static_cast<int>(TextAlign::Center), true);
  DrawText(dc, message.text, {card.x + 50, card.y + 400, card.w - 100, 160}, 30,
           {0.12f, 0.12f, 0.18f, 1}, static_cast<int>(TextAlign::Center), false);
  // A timed ad counts down; the skip button shows while the ad allows it.
  if (const double left = ad.SecondsLeft(); left >= 0.0) {
    // A negative time left means no line at all. Seconds round up, so 0.2 still reads 1 and the
    // watched text waits for zero.
    const std::string line =
        left > 0.0 ? house_ad::WithSeconds(copy.endsIn, static_cast<int>(std::ceil(left)))
                   : copy.watched;
    DrawText(dc, line, {card.x + 50, card.y + 560, card.w - 100, 50}, 26, {0.90f, 0.45f, 0.20f, 1},
             static_cast<int>(TextAlign::Center), true);
  }
  if (ad.CanSkip()) {
    const auto [s0, s1] = box(house_ad::kSkip);
    dc.list->AddRectFilled(s0, s1, ToU32({0.16f, 0.35f, 0.62f, 1}), 20 * s);
    DrawText(dc, copy.skip, house_ad::kSkip, 30, {1, 1, 1, 1}, static_cast<int>(TextAlign::Center),
             true);
  }
  const bool held = dc.touch && dc.touch->holdingAdClose();
  const Color accent =
      held ? Shade({0.90f, 0.45f, 0.20f, 1}, kHeldShade) : Color{0.90f, 0.45f, 0.20f, 1};
  // The wide button and the corner cross are drawn whatever the countdown and CanSkip say.
  const auto [w0, w1] = box(house_ad::kCloseWide);
  dc.list->AddRectFilled(w0, w1, ToU32(accent), 20 * s);
  DrawText(dc, copy.close, house_ad::kCloseWide, 30, {1, 1, 1, 1},
           static_cast<int>(TextAlign::Center), true);
  const Rect corner = m.Pixels(house_ad::kCloseCorner);
  dc.list->AddCircleFilled(ImVec2(corner.x + corner.w * 0.5f, corner.y + corner.h * 0.5f),
                           corner.w * 0.5f, ToU32({0, 0, 0, 0.35f}), 32);
  DrawText(dc, kAdCross, house_ad::kCloseCorner, 30, {1, 1, 1, 1},
           static_cast<int>(TextAlign::Center), true);
}

// The house banner of either network, where a banner is shown.
void UiRenderer::DrawHouseBanner(DrawContext& dc) {
  const Services& services = dc.engine.services();
  // Either network pointer may be null and then counts as showing no banner.
  const bool first = services.ads && services.ads->ShownBanner();
  const bool second = services.videoAds && !services.videoAds->bannerShowing().empty();
  if (!first && !second) return;
  // The banner goes where the scene has placed the slot object; without it, or without its
  // RectTransform, nothing is drawn.
  const Object* slot = dc.engine.Find(house_ad::kBannerSlot);
  const RectTransform* at = slot ? slot->GetComponent<RectTransform>() : nullptr;
  if (!at) return;
  const Rect banner = at->Placed();
  const CanvasMapping& m = dc.map;
  const Rect r = m.Pixels(banner);
  // One banner is drawn even when both networks show one, in the first one's colour.
  dc.list->AddRectFilled(
      ImVec2(r.x, r.y), ImVec2(r.x + r.w, r.y + r.h),
      ToU32(first ? Color{0.99f, 0.98f, 0.95f, 0.96f} : Color{0.98f, 0.78f, 0.18f, 0.96f}),
      12 * m.scale);
  const Rect badge{banner.x + 12, banner.y + banner.h / 2 - 20, 60, 40};
  const Rect b = m.Pixels(badge);
  dc.list->AddRectFilled(ImVec2(b.x, b.y), ImVec2(b.x + b.w, b.y + b.h),
                         ToU32({0.16f, 0.35f, 0.62f, 1}), 8 * m.scale);
  DrawText(dc, kAdBadge, badge, 24, {1, 1, 1, 1}, static_cast<int>(TextAlign::Center), true);
  // Starts 84 units from the banner's left edge, past the badge, and the width less 96 leaves 12
  // free at the right, the same margin as before the badge.
  DrawText(dc, dc.engine.services().houseAds.banner,
           {badge.x + 72, banner.y, banner.w - 96, banner.h}, 24, {0.12f, 0.12f, 0.18f, 1},
           static_cast<int>(TextAlign::Center), true);
}

// Runs one whole ImGui frame with the GL context current, after Prepare. The list's order is the
// stacking: active scene, persistent scene, banner, full-screen ad.
void UiRenderer::Draw(Engine& engine, const CanvasMapping& mapping, const TouchInput* touch,
                      int drawableWidth, int drawableHeight, float deltaSeconds) {
  ImGui::SetCurrentContext(context_);
  ImGuiIO& io = ImGui::GetIO();
  // A minimised window may report zero; the display size stays at least one pixel.
  io.DisplaySize = ImVec2(static_cast<float>(std::max(1, drawableWidth)),
                          static_cast<float>(std::max(1, drawableHeight)));
  // The mapping already yields drawable pixels, so ImGui must not scale again.
  io.DisplayFramebufferScale = ImVec2(1, 1);
  // ImGui requires a time step above zero, which a first or repeated frame may not have.
  io.DeltaTime = deltaSeconds > 1e-6f ? deltaSeconds : 1.0f / 60.0f;
  ImGui_ImplOpenGL3_NewFrame();
  ImGui::NewFrame();
  ImDrawList* list = ImGui::GetBackgroundDrawList();
  const Rect canvas = mapping.Pixels({0, 0, kCanvasWidth, mapping.canvasHeight});
  // Cuts off whatever reaches beyond the canvas when the drawable is larger than it.
  list->PushClipRect(ImVec2(canvas.x, canvas.y), ImVec2(canvas.x + canvas.w, canvas.y + canvas.h),
                     false);
  DrawContext dc{engine, mapping, touch, list};
  if (const Scene* scene = engine.activeScene())
    for (const auto& root : scene->roots()) DrawObject(dc, *root, 1.0f, true, false);
  for (const auto& root : engine.persistentScene().roots())
    DrawObject(dc, *root, 1.0f, true, false);
  DrawHouseBanner(dc);
  if (const ScreenAd* ad = house_ad::OnScreen(engine.services())) DrawHouseAd(dc, *ad);
  list->PopClipRect();
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  // Comes after the draw data is submitted: until then the list still refers to the pictures'
  // textures by id.
  pictures_.Sweep();
}

}  // namespace brim
