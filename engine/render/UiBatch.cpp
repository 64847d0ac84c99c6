/*
 * Records UI drawing as quads in shared vertex and index lists, split into draw commands that each
 * hold a few texture pages. Begin resets everything and must come before any drawing; End drops
 * leftover clips and fills in the statistics. A draw method first asks SlotFor for a texture slot,
 * which may open a new command, and then EmitQuad adds vertices and indices to the last command.
 * Clip rectangle and mode travel in the vertices, so changing either needs no new command. Text is
 * laid out by TextLayout and drawn as textured quads from the glyph cache.
 */
#include "engine/render/UiBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/GlyphCache.h"
#include "engine/render/TexturePages.h"
#include "engine/scene/Log.h"

namespace engine {

namespace {
// Stored in each vertex, so quads of different kinds can share a draw command. Whatever reads the
// vertices must agree on these numbers.
constexpr float kModeShape = 0.0f;
constexpr float kModeShadow = 1.0f;
constexpr float kModeTexture = 2.0f;
constexpr float kModeRadial = 3.0f;
constexpr float kModeSpotlight = 4.0f;

void Pack(const Color& c, uint8_t out[4]) {
  // Clamps first, because converting an out-of-range float to uint8_t is undefined. Adding 0.5
  // rounds to nearest: 0.5 becomes 128.
  auto q = [](float v) { return uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  out[0] = q(c.r);
  out[1] = q(c.g);
  out[2] = q(c.b);
  out[3] = q(c.a);
}

Color Lerp(const Color& a, const Color& b, float t) {
  return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

// False when the rectangles are apart or merely touch. out is written either way, with a negative
// width or height turned into 0, which PushClip relies on.
bool Intersect(const ScreenRect& a, const ScreenRect& b, ScreenRect& out) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.Right(), b.Right()), y1 = std::min(a.Bottom(), b.Bottom());
  out = ScreenRect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  return x1 > x0 && y1 > y0;
}
}  // namespace

Affine2D MakeAffine(glm::vec2 pivot, glm::vec2 scale, float rotationDegrees, glm::vec2 translation) {
  const float a = glm::radians(rotationDegrees);
  const float c = std::cos(a), s = std::sin(a);
  // p' = pivot + R * S * (p - pivot) + translation; +y is down, so a positive angle turns clockwise.
  glm::mat3 m(1.0f);
  // glm indexes a matrix as [column][row], so each pair of lines fills one column of R * S.
  m[0][0] = c * scale.x;
  m[0][1] = s * scale.x;
  m[1][0] = -s * scale.y;
  m[1][1] = c * scale.y;
  // Chosen so that the pivot lands on pivot + translation. With pivot (10, 0), 90 degrees and
  // scale 1, t is (10, -10), and the point (20, 0) goes to (10, 10), straight below the pivot.
  glm::vec2 t = pivot + translation - glm::vec2(m[0][0] * pivot.x + m[1][0] * pivot.y, m[0][1] * pivot.x + m[1][1] * pivot.y);
  m[2][0] = t.x;
  m[2][1] = t.y;
  return m;
}

UiBatch::UiBatch() : UiBatch(DefaultSpriteAtlases(), DefaultTextLayout()) {}

// The glyph cache is given the page store of the atlases, so glyph and sprite page ids share one
// numbering and SlotFor can mix both in a command.
UiBatch::UiBatch(SpriteAtlasService& atlases, TextLayout& text)
    : m_atlases(atlases), m_text(text), m_glyphs(std::make_unique<GlyphCache>(text.GetFonts(), atlases.GetPages())) {
  // Room for 4096 quads, at four vertices and six indices each. These are starting capacities, not
  // limits.
  m_vertices.reserve(16384);
  m_indices.reserve(24576);
  m_commands.reserve(32);
  m_clips.reserve(16);
}

UiBatch::~UiBatch() = default;

void UiBatch::Begin(int screenWidth, int screenHeight) {
  m_vertices.clear();
  m_indices.clear();
  m_commands.clear();
  m_clips.clear();
  m_spotlights.clear();
  m_stats = UiStats{};
  m_screenW = std::max(0, screenWidth);
  m_screenH = std::max(0, screenHeight);
  // The screen rectangle is the bottom of the clip stack. PopClip refuses to remove it, because
  // EmitQuad reads m_clips.back() without checking.
  m_clips.push_back(ScreenRect{0, 0, float(m_screenW), float(m_screenH)});
  m_recording = true;
}

void UiBatch::End() {
  if (m_clips.size() > 1) CM_LOG_WARN("UI", "%d clip(s) left pushed at the end of the UI pass", int(m_clips.size() - 1));
  m_clips.resize(1);
  m_recording = false;
  m_stats.drawCalls = 0;
  // A command may be empty: SlotFor opens it before EmitQuad decides whether the quad is visible.
  // Such commands are not counted.
  for (const UiDrawCommand& c : m_commands)
    if (c.indexCount > 0) ++m_stats.drawCalls;
  m_stats.vertices = int(m_vertices.size());
  m_stats.indices = int(m_indices.size());
}

// Intersecting with the current clip means a nested clip can shrink the visible area but not widen
// it. An empty result is pushed too, so that PopClip stays matched; EmitQuad then drops everything
// drawn under it.
void UiBatch::PushClip(const ScreenRect& r) {
  ScreenRect out;
  Intersect(CurrentClip(), r, out);
  m_clips.push_back(out);
}

void UiBatch::PopClip() {
  if (m_clips.size() <= 1) {
    CM_LOG_WARN("UI", "PopClip without a matching PushClip");
    return;
  }
  m_clips.pop_back();
}

ScreenRect UiBatch::CurrentClip() const {
  return m_clips.empty() ? ScreenRect{0, 0, float(m_screenW), float(m_screenH)} : m_clips.back();
}

// Returns the slot of a page in the last command, adding the page if a slot is free. With pages
// {5, 7, 0, 0}, page 7 gives 1 and page 9 takes slot 2. Earlier commands are not searched, since
// adding a quad there would change the drawing order.
float UiBatch::SlotFor(uint32_t page) {
  if (m_commands.empty()) {
    m_commands.push_back(UiDrawCommand{uint32_t(m_indices.size()), 0, {0, 0, 0, 0}});
  }
  if (page == 0) return 0.0f;  // shapes sample nothing and join any batch
  UiDrawCommand* cmd = &m_commands.back();
  for (int i = 0; i < kMaxTexturesPerBatch; ++i)
    if (cmd->pages[i] == page) return float(i);
  for (int i = 0; i < kMaxTexturesPerBatch; ++i)
    if (cmd->pages[i] == 0) {
      cmd->pages[i] = page;
      return float(i);
    }
  ++m_stats.textureBreaks;
  // Starts at the current index count, so each command covers one unbroken run of indices.
  m_commands.push_back(UiDrawCommand{uint32_t(m_indices.size()), 0, {page, 0, 0, 0}});
  return 0.0f;
}

// Corners run top-left, top-right, bottom-right, bottom-left, and all arrays must follow that
// order. local is the position before the transform, while shapeLocal is passed through
// untransformed. Call SlotFor first: the indices are credited to the last command, and slot refers
// to its pages.
void UiBatch::EmitQuad(const glm::vec2 local[4], const glm::vec2 uv[4], const glm::vec2 shapeLocal[4],
                       const Color colors[4], const Color& color2, const glm::vec4& params, float mode, float slot,
                       const Affine2D& xf) {
  const ScreenRect& clip = m_clips.back();
  glm::vec2 screen[4];
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (int i = 0; i < 4; ++i) {
    screen[i] = ApplyAffine(xf, local[i]);
    lo = glm::min(lo, screen[i]);
    hi = glm::max(hi, screen[i]);
  }
  // Tests the bounding box of the transformed corners, so a rotated quad near a clip corner may be
  // kept though none of it shows. A quad that is partly inside is not trimmed here; its vertices
  // carry the clip rectangle.
  if (hi.x <= clip.x || hi.y <= clip.y || lo.x >= clip.Right() || lo.y >= clip.Bottom() || clip.w <= 0 || clip.h <= 0)
    return;
  const uint32_t base = uint32_t(m_vertices.size());
  const glm::vec4 clipV(clip.x, clip.y, clip.Right(), clip.Bottom());
  for (int i = 0; i < 4; ++i) {
    UiVertex v;
    v.pos = screen[i];
    v.local = shapeLocal[i];
    v.uv = uv[i];
    Pack(colors[i], v.color);
    Pack(color2, v.color2);
    v.params = params;
    v.clip = clipV;
    v.mode = mode;
    v.texSlot = slot;
    m_vertices.push_back(v);
  }
  // Two triangles sharing the diagonal from corner 0 to corner 2.
  const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
  m_indices.insert(m_indices.end(), idx, idx + 6);
  m_commands.back().indexCount += 6;
}

void UiBatch::DrawShape(const ScreenRect& rect, const ShapeStyle& style, const Affine2D& xf) {
  if (rect.w <= 0 || rect.h <= 0) return;
  ++m_stats.primitives;
  // The slot is not needed, but the call makes sure a command exists for EmitQuad to add to.
  SlotFor(0);
  const glm::vec2 half(rect.w * 0.5f, rect.h * 0.5f);
  // A radius above half the shorter side would make the corners overlap: a 100 x 40 rectangle
  // allows at most 20.
  const float radius = std::clamp(style.cornerRadius, 0.0f, std::min(half.x, half.y));
  const glm::vec2 uv0[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  // Emitted before the shape, so the shape covers it. The quad grows by shadowSize plus a pixel to
  // leave room for the blur, while params keep the original half size.
  if (style.shadowSize > 0.0f && style.shadowColor.a > 0.0f) {
    const float grow = style.shadowSize + 1.0f;
    const glm::vec2 c = rect.Center() + style.shadowOffset;
    glm::vec2 local[4] = {c + glm::vec2(-half.x - grow, -half.y - grow), c + glm::vec2(half.x + grow, -half.y - grow),
                          c + glm::vec2(half.x + grow, half.y + grow), c + glm::vec2(-half.x - grow, half.y + grow)};
    glm::vec2 shape[4];
    for (int i = 0; i < 4; ++i) shape[i] = local[i] - c;
    const Color cols[4] = {style.shadowColor, style.shadowColor, style.shadowColor, style.shadowColor};
    EmitQuad(local, uv0, shape, cols, style.shadowColor, glm::vec4(half, radius, style.shadowSize), kModeShadow, 0, xf);
  }
  const float aa = 1.5f;  // room for the anti-aliased edge
  const glm::vec2 c = rect.Center();
  glm::vec2 local[4] = {c + glm::vec2(-half.x - aa, -half.y - aa), c + glm::vec2(half.x + aa, -half.y - aa),
                        c + glm::vec2(half.x + aa, half.y + aa), c + glm::vec2(-half.x - aa, half.y + aa)};
  glm::vec2 shape[4];
  Color cols[4];
  for (int i = 0; i < 4; ++i) {
    shape[i] = local[i] - c;
    // The corners lie 1.5 pixels outside the rectangle, so without the clamp a height of 30 would
    // give -0.05 and 1.05 and push the colours past the two fill colours.
    float t = std::clamp((local[i].y - rect.y) / rect.h, 0.0f, 1.0f);
    cols[i] = Lerp(style.fillTop, style.fillBottom, t);
  }
  const float border = style.borderWidth > 0.0f && style.borderColor.a > 0.0f ? style.borderWidth : 0.0f;
  EmitQuad(local, uv0, shape, cols, style.borderColor, glm::vec4(half, radius, border), kModeShape, 0, xf);
}

void UiBatch::DrawSpotlight(const ScreenRect& cover, const SpotlightHole& hole) {
  if (cover.w <= 0 || cover.h <= 0 || hole.dim.a <= 0.0f) return;
  ++m_stats.primitives;
  m_spotlights.push_back(hole);
  SlotFor(0);
  const glm::vec2 local[4] = {{cover.x, cover.y}, {cover.Right(), cover.y}, {cover.Right(), cover.Bottom()}, {cover.x, cover.Bottom()}};
  const float shape = hole.shape == SpotlightShape::Circle ? 0.0f : 1.0f;
  const float soft = std::max(hole.softness, 1.0f);
  // Spotlights sample no texture, so uv is free to carry the shape flag and the softness. params
  // holds the centre with either the radius or the half size.
  const glm::vec2 uv[4] = {{shape, soft}, {shape, soft}, {shape, soft}, {shape, soft}};
  const glm::vec2 zero[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  const Color cols[4] = {hole.dim, hole.dim, hole.dim, hole.dim};
  const glm::vec4 params = hole.shape == SpotlightShape::Circle
                               ? glm::vec4(hole.center, std::max(hole.radius, 0.0f), 0.0f)
                               : glm::vec4(hole.center, glm::max(hole.halfSize, glm::vec2(0.0f)));
  // Drawn without a transform, so the cover and the hole are both in screen pixels.
  EmitQuad(local, uv, zero, cols, hole.dim, params, kModeSpotlight, 0, IdentityAffine());
}

void UiBatch::DrawSprite(std::string_view atlas, std::string_view sprite, const ScreenRect& rect,
                         const SpriteStyle& style, const Affine2D& xf) {
  DrawSprite(m_atlases.Find(atlas, sprite), rect, style, xf);
}

void UiBatch::EmitTexturedRect(const ScreenRect& r, const glm::vec4& uv, const Color& tint, float mode,
                               const glm::vec4& params, float slot, const Affine2D& xf, const ScreenRect* cut) {
  ScreenRect q = r;
  // Also protects the divisions by r.w and r.h below.
  if (r.w <= 0 || r.h <= 0) return;
  glm::vec4 t = uv;
  if (cut) {
    if (!Intersect(r, *cut, q)) return;
    // Moves the texture coordinates along with the trimmed edges, so the picture is cut, not
    // squeezed. For x 100, width 200 and u from 0.2 to 0.6, a cut at 150 gives 0.2 + 0.4 * 50 /
    // 200 = 0.3.
    auto lu = [&](float x) { return uv.x + (uv.z - uv.x) * (x - r.x) / r.w; };
    auto lv = [&](float y) { return uv.y + (uv.w - uv.y) * (y - r.y) / r.h; };
    t = glm::vec4(lu(q.x), lv(q.y), lu(q.Right()), lv(q.Bottom()));
  }
  const glm::vec2 local[4] = {{q.x, q.y}, {q.Right(), q.y}, {q.Right(), q.Bottom()}, {q.x, q.Bottom()}};
  const glm::vec2 uvs[4] = {{t.x, t.y}, {t.z, t.y}, {t.z, t.w}, {t.x, t.w}};
  glm::vec2 shape[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
  if (mode == kModeRadial) {
    // Radial fill gets coordinates from -1 to 1 across the rectangle, so the angle is measured in
    // a square whatever the aspect.
    const glm::vec2 c = r.Center();
    for (int i = 0; i < 4; ++i) shape[i] = (local[i] - c) / glm::vec2(r.w * 0.5f, r.h * 0.5f);
  }
  const Color cols[4] = {tint, tint, tint, tint};
  EmitQuad(local, uvs, shape, cols, tint, params, mode, slot, xf);
}

void UiBatch::DrawSprite(SpriteHandle handle, const ScreenRect& rectIn, const SpriteStyle& style, const Affine2D& xf) {
  if (rectIn.w <= 0 || rectIn.h <= 0 || style.tint.a <= 0.0f) return;
  const SpriteInfo& info = m_atlases.Get(handle);
  ++m_stats.primitives;
  // One slot serves all quads below, up to nine for a sliced sprite, because they share a page and
  // nothing in between can open another command.
  const float slot = SlotFor(info.page);
  ScreenRect rect = rectIn;
  if (style.preserveAspect && info.width > 0 && info.height > 0) {
    const float aspect = float(info.width) / float(info.height);
    // Shrinks the side that is too long and centres the result: a 200 x 100 sprite in a 100 x 100
    // rectangle becomes 50 high and moves down by 25.
    if (rect.w / rect.h > aspect) {
      float w = rect.h * aspect;
      rect.x += (rect.w - w) * 0.5f;
      rect.w = w;
    } else {
      float h = rect.w / aspect;
      rect.y += (rect.h - h) * 0.5f;
      rect.h = h;
    }
  }
  const float amount = std::clamp(style.fillAmount, 0.0f, 1.0f);
  if (style.fill != SpriteFill::None && amount <= 0.0f) return;

  // Radial fill returns from this branch, so slicing has no effect on it. A full circle is drawn
  // as a plain textured quad.
  if (style.fill == SpriteFill::Radial360) {
    if (amount >= 1.0f) {
      EmitTexturedRect(rect, info.uv, style.tint, kModeTexture, glm::vec4(0), slot, xf, nullptr);
      return;
    }
    static const float kStart[4] = {float(M_PI) * 0.5f, 0.0f, -float(M_PI) * 0.5f, float(M_PI)};
    const float start = kStart[std::clamp(style.fillOrigin, 0, 3)];
    EmitTexturedRect(rect, info.uv, style.tint, kModeRadial,
                     glm::vec4(amount, start, style.fillClockwise ? 1.0f : -1.0f, 0.0f), slot, xf, nullptr);
    return;
  }

  ScreenRect cut = rect;
  const ScreenRect* cutPtr = nullptr;
  if (style.fill == SpriteFill::Horizontal && amount < 1.0f) {
    // Keeps the left part, or the right part for origin 1: width 200 at 0.25 leaves 50 pixels.
    // rect stays whole, so the sprite is trimmed rather than shrunk.
    cut.w = rect.w * amount;
    if (style.fillOrigin == 1) cut.x = rect.Right() - cut.w;
    cutPtr = &cut;
  } else if (style.fill == SpriteFill::Vertical && amount < 1.0f) {
    cut.h = rect.h * amount;
    if (style.fillOrigin == 0) cut.y = rect.Bottom() - cut.h;  // from the bottom
    cutPtr = &cut;
  }

  if (!style.sliced || info.border.IsZero()) {
    EmitTexturedRect(rect, info.uv, style.tint, kModeTexture, glm::vec4(0), slot, xf, cutPtr);
    return;
  }
  // Nine-slice: borders keep their size (scaled down together when the rect is too small).
  float bl = info.border.left * style.sliceScale, br = info.border.right * style.sliceScale;
  float bt = info.border.top * style.sliceScale, bb = info.border.bottom * style.sliceScale;
  // Borders of 30 + 30 in a width of 40 are scaled by 2/3 to 20 each. The middle column then has
  // no width, and EmitTexturedRect skips such cells.
  if (bl + br > rect.w && bl + br > 0) {
    float k = rect.w / (bl + br);
    bl *= k;
    br *= k;
  }
  if (bt + bb > rect.h && bt + bb > 0) {
    float k = rect.h / (bt + bb);
    bt *= k;
    bb *= k;
  }
  const float xs[4] = {rect.x, rect.x + bl, rect.Right() - br, rect.Right()};
  const float ys[4] = {rect.y, rect.y + bt, rect.Bottom() - bb, rect.Bottom()};
  // Texture coordinates per source pixel; the max avoids dividing by zero. The us and vs below use
  // the unscaled borders, so a corner shows its whole artwork even when sliceScale resizes it on
  // screen.
  const float du = (info.uv.z - info.uv.x) / float(std::max(info.width, 1));
  const float dv = (info.uv.w - info.uv.y) / float(std::max(info.height, 1));
  const float us[4] = {info.uv.x, info.uv.x + info.border.left * du, info.uv.z - info.border.right * du, info.uv.z};
  const float vs[4] = {info.uv.y, info.uv.y + info.border.top * dv, info.uv.w - info.border.bottom * dv, info.uv.w};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Every cell is trimmed by the same cut, so a partial fill slices through the finished frame
      // as a whole.
      ScreenRect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
      EmitTexturedRect(cell, glm::vec4(us[i], vs[j], us[i + 1], vs[j + 1]), style.tint, kModeTexture, glm::vec4(0),
                       slot, xf, cutPtr);
    }
}

void UiBatch::DrawPage(uint32_t page, const glm::vec4& uv, const ScreenRect& rect, const Color& tint,
                       const Affine2D& xf) {
  // Page 0 is refused because SlotFor takes it to mean a shape without a texture.
  if (page == 0 || rect.w <= 0 || rect.h <= 0 || tint.a <= 0.0f) return;
  ++m_stats.primitives;
  const float slot = SlotFor(page);
  EmitTexturedRect(rect, uv, tint, kModeTexture, glm::vec4(0), slot, xf, nullptr);
}

void UiBatch::DrawGlyphs(const TextLayoutResult& layout, const ScreenRect& rect, float size, FontFace face,
                         float outline, glm::vec2 offset, const Color& color, const Affine2D& xf) {
  (void)face;
  // Layout sizes are already whole pixels, so the cast loses nothing.
  const int px = int(size);
  for (const TextGlyph& g : layout.glyphs) {
    const GlyphEntry& e = m_glyphs->Get(g.fontSlot, g.glyphIndex, px, outline);
    if (e.page == 0) continue;
    // Asked for per glyph, since glyphs of one text may lie on different pages and a new command
    // can begin mid-string.
    const float slot = SlotFor(e.page);
    // Pens are rounded so that glyph bitmaps are not placed at fractional offsets within the text
    // box. top counts upwards from the baseline while y points down, hence the minus: baseline 40
    // and top 30 start at 10.
    ScreenRect q{rect.x + offset.x + std::round(g.pen.x) + float(e.left),
                 rect.y + offset.y + std::round(g.pen.y) - float(e.top), float(e.width), float(e.height)};
    EmitTexturedRect(q, e.uv, color, kModeTexture, glm::vec4(0), slot, xf, nullptr);
  }
}

void UiBatch::DrawText(std::string_view utf8, const ScreenRect& rect, const TextStyle& style, const Affine2D& xf) {
  if (utf8.empty() || style.color.a <= 0.0f) return;
  ++m_stats.primitives;
  m_text.Layout(utf8, style, glm::vec2(rect.w, rect.h), m_layout);
  const float size = m_layout.fontSize;
  const float outline = style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f ? style.outlineWidth : 0.0f;
  // Order matters, as later quads cover earlier ones: shadow, outline, then fill. The shadow uses
  // the outlined glyphs so that it matches the full silhouette.
  if (style.shadowColor.a > 0.0f) {
    DrawGlyphs(m_layout, rect, size, style.font, outline, style.shadowOffset, style.shadowColor, xf);
  }
  if (outline > 0.0f) DrawGlyphs(m_layout, rect, size, style.font, outline, {0, 0}, style.outlineColor, xf);
  DrawGlyphs(m_layout, rect, size, style.font, 0.0f, {0, 0}, style.color, xf);
}

glm::vec2 UiBatch::MeasureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  // Uses the same TextLayout as DrawText, but measures at style.size even when bestFit is on.
  return m_text.Measure(utf8, style, maxWidth);
}

float UiBatch::BestFitSize(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize) {
  return m_text.BestFitSize(utf8, style, boxSize);
}

}  // namespace engine
