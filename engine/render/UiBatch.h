#pragma once
// The UI pass: everything the UI toolkit draws goes through one UiBatch per frame.
//
// Contract
// - Coordinates are screen pixels, origin top-left, +y down (the window's drawable size).
// - Call order per frame: Begin(w, h); any number of PushClip/PopClip/Draw*; End(). Draw order is
//   painter's order (later draws cover earlier ones). Every PushClip needs a PopClip before End.
// - Each primitive has a rect in its own local pixel space and an optional affine transform that
//   maps local pixels to screen pixels (scale, rotation and translation of a UI element). The
//   rect is drawn at `transform * (x, y, 1)`; with the identity the rect is in screen pixels.
// - Clip rects are axis-aligned in screen pixels; a pushed clip is intersected with the current
//   one. Clipping is per vertex, so it never splits a batch.
// - Recording is CPU only and works without a GPU: headless runs may record (and tests inspect)
//   a frame; the Renderer submits a recorded batch when a GPU context exists.
// - Batching: shapes, sprites and glyphs share one shader; a batch breaks only when it would need
//   more than kMaxTexturesPerBatch distinct texture pages. A screen of a few hundred elements
//   draws in a handful of draw calls. Memory is reused frame to frame (no allocation once warm).
// - Colours are straight alpha; alpha multiplies everything the primitive draws.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/TextLayout.h"

namespace engine {

class GlyphCache;

// Axis-aligned rect in pixels: top-left corner and size (+y down).
struct ScreenRect {
  float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
  float Right() const { return x + w; }
  float Bottom() const { return y + h; }
  glm::vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

// Local pixels -> screen pixels, as a glm 3x3 matrix whose last row is (0, 0, 1).
using Affine2D = glm::mat3;
inline Affine2D IdentityAffine() { return Affine2D(1.0f); }
// Scale and rotate (degrees, clockwise on screen since +y is down) about `pivot`, then translate.
Affine2D MakeAffine(glm::vec2 pivot, glm::vec2 scale, float rotationDegrees, glm::vec2 translation = {0, 0});
inline glm::vec2 ApplyAffine(const Affine2D& m, glm::vec2 p) {
  glm::vec3 r = m * glm::vec3(p, 1.0f);
  return {r.x, r.y};
}

// A rounded rectangle with optional vertical gradient, border and drop shadow.
struct ShapeStyle {
  Color fillTop = Color::White();     // fill colour at the top edge
  Color fillBottom = Color::White();  // at the bottom edge; equal to fillTop for a solid fill
  float cornerRadius = 0.0f;          // pixels; clamped to half the shorter side
  float borderWidth = 0.0f;           // pixels, drawn inside the rect; 0 = none
  Color borderColor = Color::Black();
  float shadowSize = 0.0f;            // blur radius in pixels; 0 = no shadow
  glm::vec2 shadowOffset{0.0f, 0.0f}; // pixels, +y down
  Color shadowColor = Color(0, 0, 0, 0.35f);

  static ShapeStyle Solid(Color c, float radius = 0.0f) {
    ShapeStyle s;
    s.fillTop = s.fillBottom = c;
    s.cornerRadius = radius;
    return s;
  }
  static ShapeStyle Gradient(Color top, Color bottom, float radius = 0.0f) {
    ShapeStyle s;
    s.fillTop = top;
    s.fillBottom = bottom;
    s.cornerRadius = radius;
    return s;
  }
};

enum class SpriteFill : uint8_t { None = 0, Horizontal = 1, Vertical = 2, Radial360 = 3 };

// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
// Radial360: 0 bottom, 1 right, 2 top, 3 left (the angle the fill sweeps from).
struct SpriteStyle {
  Color tint = Color::White();
  bool sliced = false;            // nine-slice with the sprite's own borders
  float sliceScale = 1.0f;        // border size multiplier (sprite pixels -> local pixels)
  SpriteFill fill = SpriteFill::None;
  float fillAmount = 1.0f;        // 0..1
  int fillOrigin = 0;
  bool fillClockwise = true;      // Radial360 only
  bool preserveAspect = false;    // fit the sprite's aspect inside the rect, centred
};

// A darkened overlay with one clear, soft-edged hole: how a tutorial step points the player at one
// element. All in screen pixels. The hole is a circle of `radius` about `center`, or a rectangle
// of `halfSize` about it; `softness` is the width of the edge that fades from clear to dark.
enum class SpotlightShape : uint8_t { Circle = 0, Rect = 1 };
struct SpotlightHole {
  SpotlightShape shape = SpotlightShape::Circle;
  glm::vec2 center{0.0f};
  float radius = 0.0f;
  glm::vec2 halfSize{0.0f};
  float softness = 24.0f;
  Color dim = Color(0, 0, 0, 0.7f);
};

// Counters of one recorded UI pass (Begin..End).
struct UiStats {
  int drawCalls = 0;      // draw calls the pass costs (one per batch)
  int vertices = 0;
  int indices = 0;
  int primitives = 0;     // Draw* calls recorded
  int textureBreaks = 0;  // batches started because the texture slots were full
};

struct UiVertex {
  glm::vec2 pos;        // screen pixels
  glm::vec2 local;      // shape: pixels from the rect centre; radial fill: -1..1 about the centre
  glm::vec2 uv;
  uint8_t color[4];     // fill / tint (RGBA8)
  uint8_t color2[4];    // shape border colour
  glm::vec4 params;     // shape: half size, radius, border; shadow: half size, radius, blur;
                        // radial: amount, start angle (radians), direction (+1 cw / -1 ccw), 0
  glm::vec4 clip;       // x0, y0, x1, y1 in screen pixels
  float mode;           // 0 shape, 1 shadow, 2 textured, 3 textured with radial fill, 4 spotlight
                        // (params: hole centre, radius or half size; uv: circle 0 / rect 1, softness)
  float texSlot;        // 0..kMaxTexturesPerBatch-1
};

struct UiDrawCommand {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  uint32_t pages[4] = {0, 0, 0, 0};  // TexturePages ids bound to slots 0..3 (0 = unused)
};

class UiBatch {
 public:
  static constexpr int kMaxTexturesPerBatch = 4;

  // Uses the process-wide atlases and text layout unless given others.
  UiBatch();
  UiBatch(SpriteAtlasService& atlases, TextLayout& text);
  ~UiBatch();
  UiBatch(const UiBatch&) = delete;
  UiBatch& operator=(const UiBatch&) = delete;

  // Starts a pass over a screen of w x h pixels; clears the previous recording.
  void Begin(int screenWidth, int screenHeight);
  // Ends the pass; GetStats() then describes it. Unbalanced clips are popped (and logged).
  void End();
  bool IsRecording() const { return m_recording; }

  void PushClip(const ScreenRect& screenRect);
  void PopClip();
  ScreenRect CurrentClip() const;

  void DrawShape(const ScreenRect& rect, const ShapeStyle& style,
                 const Affine2D& transform = IdentityAffine());

  void DrawSprite(std::string_view atlas, std::string_view sprite, const ScreenRect& rect,
                  const SpriteStyle& style = {}, const Affine2D& transform = IdentityAffine());
  void DrawSprite(SpriteHandle sprite, const ScreenRect& rect, const SpriteStyle& style = {},
                  const Affine2D& transform = IdentityAffine());

  // One quad showing part of a texture page (uv: u0, v0 top-left, u1, v1 bottom-right), for
  // pages their owner writes in place, such as a scratch cover. Joins the batch like a sprite.
  void DrawPage(uint32_t page, const glm::vec4& uv, const ScreenRect& rect, const Color& tint,
                const Affine2D& transform = IdentityAffine());
  // Darkens `cover` (screen pixels) except for the hole. The holes of the pass are kept in
  // GetSpotlights() so that a run without a GPU can be checked too.
  void DrawSpotlight(const ScreenRect& cover, const SpotlightHole& hole);
  const std::vector<SpotlightHole>& GetSpotlights() const { return m_spotlights; }

  // Lays the text out in rect (wrap width = rect.w) and draws it: shadow, then outline, then
  // fill. Best fit, alignment and line spacing come from the style. Overflowing text is drawn,
  // not cut; clip it with PushClip where that matters.
  void DrawText(std::string_view utf8, const ScreenRect& rect, const TextStyle& style,
                const Affine2D& transform = IdentityAffine());

  // Layout helpers (same as TextLayout's; no GPU needed).
  glm::vec2 MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth = 0.0f);
  float BestFitSize(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize);

  SpriteAtlasService& GetAtlases() { return m_atlases; }
  TextLayout& GetTextLayout() { return m_text; }

  // The recorded pass, for the renderer (valid after End until the next Begin).
  const std::vector<UiVertex>& GetVertices() const { return m_vertices; }
  const std::vector<uint32_t>& GetIndices() const { return m_indices; }
  const std::vector<UiDrawCommand>& GetCommands() const { return m_commands; }
  int GetScreenWidth() const { return m_screenW; }
  int GetScreenHeight() const { return m_screenH; }
  const UiStats& GetStats() const { return m_stats; }

 private:
  float SlotFor(uint32_t page);
  void EmitQuad(const glm::vec2 local[4], const glm::vec2 uv[4], const glm::vec2 shapeLocal[4],
                const Color colors[4], const Color& color2, const glm::vec4& params, float mode,
                float slot, const Affine2D& transform);
  void EmitTexturedRect(const ScreenRect& r, const glm::vec4& uv, const Color& tint, float mode,
                        const glm::vec4& params, float slot, const Affine2D& transform,
                        const ScreenRect* fillCut);
  void DrawGlyphs(const TextLayoutResult& layout, const ScreenRect& rect, float size,
                  FontFace face, float outline, glm::vec2 offset, const Color& color,
                  const Affine2D& transform);

  SpriteAtlasService& m_atlases;
  TextLayout& m_text;
  std::unique_ptr<GlyphCache> m_glyphs;
  std::vector<UiVertex> m_vertices;
  std::vector<uint32_t> m_indices;
  std::vector<UiDrawCommand> m_commands;
  std::vector<ScreenRect> m_clips;
  std::vector<SpotlightHole> m_spotlights;
  TextLayoutResult m_layout;  // scratch, reused
  UiStats m_stats;
  int m_screenW = 0, m_screenH = 0;
  bool m_recording = false;
};

}  // namespace engine
