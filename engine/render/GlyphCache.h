#pragma once
// Rasterised glyphs per (font slot, glyph, pixel size, outline), packed into texture pages on
// first use and kept for the run.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/FontLibrary.h"
#include "engine/render/TexturePages.h"

namespace engine {

struct GlyphEntry {
  uint32_t page = 0;     // 0: nothing to draw (space)
  glm::vec4 uv{0.0f};
  int width = 0, height = 0;
  int left = 0, top = 0;  // bitmap offset from the pen; top is up from the baseline
};

class GlyphCache {
 public:
  GlyphCache(FontLibrary& fonts, TexturePages& pages) : m_fonts(fonts), m_pages(pages) {}
  const GlyphEntry& Get(uint8_t slot, uint32_t glyphIndex, int pixelSize, float outline);
  size_t Size() const { return m_entries.size(); }

 private:
  FontLibrary& m_fonts;
  TexturePages& m_pages;
  std::unordered_map<uint64_t, GlyphEntry> m_entries;
  std::vector<std::pair<uint32_t, ShelfPacker>> m_pageList;
};

}  // namespace engine
