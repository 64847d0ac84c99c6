/*
 * Owns CPU pixel pages addressed by ids starting at 1, and tracks which rows of each have changed.
 * Writes stamp the page from one shared clock and widen its dirty band; TakeDirtyRows hands the
 * band over and empties it. The shelf packer stands apart: it gives out positions in a fixed area
 * and touches no page.
 */
#include "engine/render/TexturePages.h"

#include <algorithm>

namespace engine {

bool ShelfPacker::Insert(int w, int h, int& x, int& y) {
  if (w > m_width || h > m_height) return false;
  // Best shelf: the lowest one that is tall enough and not much taller than needed.
  Shelf* best = nullptr;
  // The height limit saves tall shelves for tall items: a rectangle 20 high accepts shelves from
  // 20 to 34.
  for (Shelf& s : m_shelves)
    if (s.height >= h && s.height <= h + h / 2 + 4 && m_width - s.x >= w)
      if (!best || s.height < best->height) best = &s;
  if (!best) {
    if (m_nextY + h > m_height) {
      // Last resort: any shelf with room, whatever its height.
      for (Shelf& s : m_shelves)
        if (s.height >= h && m_width - s.x >= w) {
          best = &s;
          break;
        }
      if (!best) return false;
    } else {
      m_shelves.push_back(Shelf{m_nextY, h, 0});
      m_nextY += h;
      // Taken after push_back, which may move the shelves in memory.
      best = &m_shelves.back();
    }
  }
  x = best->x;
  y = best->y;
  best->x += w;
  return true;
}

uint32_t TexturePages::Create(int width, int height, bool mipmapped) {
  auto page = std::make_unique<TexturePage>();
  page->image = Image(width, height);
  page->mipmapped = mipmapped;
  page->dirtyY0 = 0;
  page->dirtyY1 = height;
  page->version = ++m_versionClock;
  if (!m_free.empty()) {
    const uint32_t id = m_free.back();
    m_free.pop_back();
    m_pages[id - 1] = std::move(page);
    return id;
  }
  m_pages.push_back(std::move(page));
  return uint32_t(m_pages.size());
}

void TexturePages::Release(uint32_t id) {
  // Get returns null for a released id, so a second Release cannot put it on the free list twice.
  if (!Get(id)) return;
  m_pages[id - 1].reset();
  m_free.push_back(id);
}

size_t TexturePages::Count() const { return m_pages.size() - m_free.size(); }

void TexturePages::Touch(TexturePage& p, int y0, int y1) {
  y0 = std::max(0, y0);
  y1 = std::min(p.image.height, y1);
  if (y1 <= y0) return;
  // Equal ends mean an empty band, which must be replaced, not merged, or it would stretch to row
  // 0. One band covers everything between: rows 10-20 and then 50-60 become 10-60.
  if (p.dirtyY0 == p.dirtyY1) {
    p.dirtyY0 = y0;
    p.dirtyY1 = y1;
  } else {
    p.dirtyY0 = std::min(p.dirtyY0, y0);
    p.dirtyY1 = std::max(p.dirtyY1, y1);
  }
  p.version = ++m_versionClock;
}

void TexturePages::MarkRowsDirty(uint32_t id, int y0, int y1) {
  if (TexturePage* p = Get(id)) Touch(*p, y0, y1);
}

TexturePage* TexturePages::Get(uint32_t id) {
  return id >= 1 && id <= m_pages.size() ? m_pages[id - 1].get() : nullptr;
}
const TexturePage* TexturePages::Get(uint32_t id) const {
  return id >= 1 && id <= m_pages.size() ? m_pages[id - 1].get() : nullptr;
}

void TexturePages::Write(uint32_t id, const Image& src, int x, int y) {
  TexturePage* p = Get(id);
  if (!p) return;
  p->image.Blit(src, x, y);
  Touch(*p, y, y + src.height);
}

void TexturePages::TakeDirtyRows(uint32_t id, int& y0, int& y1) {
  TexturePage* p = Get(id);
  y0 = y1 = 0;
  if (!p) return;
  y0 = p->dirtyY0;
  y1 = p->dirtyY1;
  // Clears the band but leaves version as it is, since the pixels did not change.
  p->dirtyY0 = p->dirtyY1 = 0;
}

TexturePages& DefaultTexturePages() {
  static TexturePages pages;
  return pages;
}

}  // namespace engine
