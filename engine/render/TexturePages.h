#pragma once
// CPU-side RGBA texture pages shared by sprite atlases and the glyph cache. Each page counts its
// changes and keeps the band of rows changed since the GPU copy was last refreshed, so the
// renderer uploads only what moved.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

struct TexturePage {
  Image image;
  bool mipmapped = false;
  uint64_t version = 1;  // changes with every write; unique across pages, so a reused id never
                         // matches the GPU copy of the page that had it before
  int dirtyY0 = 0, dirtyY1 = 0;  // rows [y0, y1) changed since TakeDirtyRows
};

// Places rectangles on a page in shelves (rows of similar height).
class ShelfPacker {
 public:
  ShelfPacker(int width, int height) : m_width(width), m_height(height) {}
  // Top-left of a free w x h area, or false when the page is full.
  bool Insert(int w, int h, int& x, int& y);

 private:
  struct Shelf {
    int y, height, x;
  };
  int m_width, m_height;
  int m_nextY = 0;
  std::vector<Shelf> m_shelves;
};

class TexturePages {
 public:
  // A new page (id > 0) filled with transparent black.
  uint32_t Create(int width, int height, bool mipmapped);
  TexturePage* Get(uint32_t id);
  const TexturePage* Get(uint32_t id) const;
  // Copies an image into a page and marks the rows dirty.
  void Write(uint32_t id, const Image& src, int x, int y);
  // For owners that write a page's pixels in place (a writable page): rows [y0, y1) changed.
  void MarkRowsDirty(uint32_t id, int y0, int y1);
  // Returns and clears the dirty row band (y0 == y1 when clean).
  void TakeDirtyRows(uint32_t id, int& y0, int& y1);
  // Gives a page back (its pixels are freed); Create may hand the id out again.
  void Release(uint32_t id);
  // Pages in use.
  size_t Count() const;

 private:
  void Touch(TexturePage& p, int y0, int y1);

  std::vector<std::unique_ptr<TexturePage>> m_pages;  // index = id - 1; null when released
  std::vector<uint32_t> m_free;                       // released ids
  uint64_t m_versionClock = 0;
};

TexturePages& DefaultTexturePages();

}  // namespace engine
