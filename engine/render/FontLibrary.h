#pragma once
// FreeType faces of the UI: slots 0-3 the FontFace values (DejaVu Sans, Sans Bold, Sans Condensed,
// Sans Condensed Bold), then fallback faces for characters those lack (CJK). Metrics are unhinted and scale linearly with the pixel size, so a
// text measures the same whether it is drawn or only laid out.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextLayout.h"

namespace engine {

struct GlyphBitmap {
  Image image;           // white RGB, coverage in alpha; may be empty (space)
  int left = 0, top = 0; // offset of the bitmap's top-left from the pen (top is up from baseline)
};

struct FontLibraryDesc {
  std::string regularPath;               // empty: the system DejaVu Sans
  std::string boldPath;                  // empty: the system DejaVu Sans Bold
  std::string condensedPath;             // empty: the system DejaVu Sans Condensed
  std::string condensedBoldPath;         // empty: the system DejaVu Sans Condensed Bold
  std::vector<std::string> fallbackPaths;  // empty: search the usual CJK font files
};

class FontLibrary {
 public:
  explicit FontLibrary(FontLibraryDesc desc = {});
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  bool IsLoaded(FontFace face) const;  // false when the face's file could not be opened
  static constexpr size_t kFaceSlots = 4;  // one per FontFace
  bool HasFallback() const { return m_faces.size() > kFaceSlots; }
  int SlotCount() const { return int(m_faces.size()); }

  // Slot and glyph index for a character: the face itself, else the first fallback that has it.
  // {slot of face, 0} when none has it (drawn as a missing box).
  void FindGlyph(FontFace face, uint32_t codepoint, uint8_t& slot, uint32_t& glyphIndex);
  // Horizontal advance in pixels at a pixel size.
  float Advance(uint8_t slot, uint32_t glyphIndex, float pixelSize);
  float Ascent(uint8_t slot, float pixelSize) const;
  float Descent(uint8_t slot, float pixelSize) const;  // negative
  float LineHeight(uint8_t slot, float pixelSize) const;

  // Renders a glyph at a whole pixel size; outline > 0 renders the stroked outline instead.
  // Glyph 0 renders as a hollow box.
  bool Rasterize(uint8_t slot, uint32_t glyphIndex, int pixelSize, float outline, GlyphBitmap& out);

 private:
  struct Face;
  bool LoadFace(const std::string& path);
  void* m_library = nullptr;  // FT_Library
  std::vector<std::unique_ptr<Face>> m_faces;
  std::vector<bool> m_loaded;
  std::unordered_map<uint64_t, uint8_t> m_fallbackSlot;  // (face, codepoint) -> slot
};

FontLibrary& DefaultFontLibrary();

}  // namespace engine
