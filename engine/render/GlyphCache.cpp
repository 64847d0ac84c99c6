/*
 * Turns a glyph request into a rectangle on a texture page. A repeated request returns the stored
 * entry; a new one is rasterised, padded, packed into the first page with room and uploaded. Empty
 * or failed glyphs are stored too, with page 0, so they are not rasterised again.
 */
#include "engine/render/GlyphCache.h"

#include <cmath>

namespace engine {

namespace {
constexpr int kGlyphPageSize = 1024;
constexpr int kPad = 1;
}  // namespace

const GlyphEntry& GlyphCache::Get(uint8_t slot, uint32_t glyphIndex, int pixelSize, float outline) {
  // Outlines are rounded to quarter pixels, so 1.3 becomes 5 and is rasterised as 1.25; near-equal
  // widths share one entry.
  const uint32_t outlineQ = uint32_t(std::lround(std::max(outline, 0.0f) * 4.0f)) & 0xFFF;
  // Bits from the top: 8 slot, 24 glyph, 20 size, 12 outline.
  const uint64_t key = (uint64_t(slot) << 56) | (uint64_t(glyphIndex & 0xFFFFFF) << 32) |
                       (uint64_t(pixelSize & 0xFFFFF) << 12) | outlineQ;
  if (auto it = m_entries.find(key); it != m_entries.end()) return it->second;
  GlyphEntry entry;
  GlyphBitmap bm;
  if (m_fonts.Rasterize(slot, glyphIndex, pixelSize, float(outlineQ) / 4.0f, bm) && !bm.image.Empty()) {
    Image padded(bm.image.width + 2 * kPad, bm.image.height + 2 * kPad);
    padded.Blit(bm.image, kPad, kPad);
    int x = 0, y = 0;
    uint32_t page = 0;
    for (auto& [id, packer] : m_pageList)
      if (packer.Insert(padded.width, padded.height, x, y)) {
        page = id;
        break;
      }
    if (page == 0 && padded.width <= kGlyphPageSize && padded.height <= kGlyphPageSize) {
      page = m_pages.Create(kGlyphPageSize, kGlyphPageSize, false);
      m_pageList.emplace_back(page, ShelfPacker(kGlyphPageSize, kGlyphPageSize));
      m_pageList.back().second.Insert(padded.width, padded.height, x, y);
    }
    if (page != 0) {
      m_pages.Write(page, padded, x, y);
      const float inv = 1.0f / float(kGlyphPageSize);
      entry.page = page;
      entry.width = bm.image.width;
      entry.height = bm.image.height;
      entry.left = bm.left;
      entry.top = bm.top;
      // The rectangle leaves out the padding, which keeps filtering from picking up neighbouring
      // glyphs.
      entry.uv = glm::vec4(float(x + kPad) * inv, float(y + kPad) * inv, float(x + kPad + bm.image.width) * inv,
                           float(y + kPad + bm.image.height) * inv);
    }
  }
  // References into an unordered_map survive rehashing, so returned entries stay valid as the
  // cache grows.
  return m_entries.emplace(key, entry).first->second;
}

}  // namespace engine
