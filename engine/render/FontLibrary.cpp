/*
 * Opens the UI fonts through FreeType, finds which face has a character, and supplies metrics and
 * bitmaps. A face's index in m_faces is its slot: FindGlyph yields a slot and glyph index, which
 * Advance and Rasterize then take. The constructor fills the FontFace slots first and the
 * fallbacks after them, and a named face that fails to open still occupies its slot so the
 * numbering holds. Glyph index 0 stands for a character no face has and leads to a drawn box.
 */
#include "engine/render/FontLibrary.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/scene/Log.h"

namespace engine {

namespace {
const char* const kRegularPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
const char* const kBoldPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};
const char* const kCondensedPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"};
const char* const kCondensedBoldPaths[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"};
// Tried in order, and only the first file present is loaded, so the order sets the preference.
const char* const kFallbackPaths[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/truetype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJKsc-Regular.otf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc",
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
    "/usr/share/fonts/truetype/droid/DroidSansFallback.ttf",
    "/usr/share/fonts/truetype/arphic/uming.ttc",
};

// A given path is returned unchecked, so a wrong one surfaces as a LoadFace warning instead of
// being quietly replaced. When nothing exists the first entry is returned, which gives that
// warning a path to name; the list must not be empty.
std::string FirstExisting(const std::string& given, const char* const* list, size_t n) {
  if (!given.empty()) return given;
  std::error_code ec;
  for (size_t i = 0; i < n; ++i)
    if (std::filesystem::exists(list[i], ec)) return list[i];
  return list[0];
}

// All measures follow the pixel size: 28 gives a box of 14 x 19 with a border of 2 and a left
// offset of 2. The minimums keep tiny sizes visible, and top = h stands the box on the baseline.
void BoxBitmap(int size, GlyphBitmap& out) {
  int w = std::max(3, size * 5 / 10), h = std::max(4, size * 7 / 10);
  int t = std::max(1, size / 14);
  out.image = Image(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool edge = x < t || y < t || x >= w - t || y >= h - t;
      uint8_t* p = out.image.At(x, y);
      p[0] = p[1] = p[2] = 255;
      p[3] = edge ? 255 : 0;
    }
  out.left = std::max(1, size / 12);
  out.top = h;
}

void CopyBitmap(const FT_Bitmap& bm, GlyphBitmap& out) {
  out.image = Image(int(bm.width), int(bm.rows));
  for (unsigned y = 0; y < bm.rows; ++y) {
    // Rows are stepped by pitch, not width, because FreeType may pad them.
    const unsigned char* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
    for (unsigned x = 0; x < bm.width; ++x) {
      uint8_t* p = out.image.At(int(x), int(y));
      p[0] = p[1] = p[2] = 255;
      // One-bit bitmaps store the leftmost pixel in the highest bit: x = 10 reads byte 1, bit 5.
      // The factor 255 turns the bit into full or no coverage.
      p[3] = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) * 255 : row[x];
    }
  }
}
}  // namespace

// Metrics are kept in font units and scaled by pixelSize / unitsPerEm on request, so one cached
// advance serves every size. currentSize mirrors the size last set on the FreeType face. A null
// face marks a slot whose font did not open.
struct FontLibrary::Face {
  FT_Face face = nullptr;
  float unitsPerEm = 2048.0f;
  float ascender = 0, descender = 0, height = 0;
  int currentSize = 0;
  std::unordered_map<uint32_t, float> advanceUnits;
};

FontLibrary::FontLibrary(FontLibraryDesc desc) {
  FT_Library lib = nullptr;
  if (FT_Init_FreeType(&lib) != 0) {
    CM_LOG_ERROR("FONT", "FreeType failed to start; text will show as boxes");
    // Empty slots keep FindGlyph's indexing valid, and the null library makes the destructor skip
    // FreeType.
    m_faces.resize(kFaceSlots);
    m_loaded.assign(kFaceSlots, false);
    return;
  }
  m_library = lib;
  std::string regular = FirstExisting(desc.regularPath, kRegularPaths, std::size(kRegularPaths));
  std::string bold = FirstExisting(desc.boldPath, kBoldPaths, std::size(kBoldPaths));
  std::string condensed = FirstExisting(desc.condensedPath, kCondensedPaths, std::size(kCondensedPaths));
  std::string condensedBold = FirstExisting(desc.condensedBoldPath, kCondensedBoldPaths, std::size(kCondensedBoldPaths));
  // These four calls must follow the order of FontFace, because its value indexes both m_loaded
  // and m_faces.
  m_loaded.push_back(LoadFace(regular));
  m_loaded.push_back(LoadFace(bold));
  m_loaded.push_back(LoadFace(condensed));
  m_loaded.push_back(LoadFace(condensedBold));
  std::vector<std::string> fallbacks = desc.fallbackPaths;
  if (fallbacks.empty()) {
    std::error_code ec;
    for (const char* p : kFallbackPaths)
      if (std::filesystem::exists(p, ec)) {
        fallbacks.push_back(p);
        break;
      }
  }
  // A fallback that fails gets no slot and no m_loaded entry, so the two lists stay equally long
  // and HasFallback counts only opened fonts.
  for (const std::string& f : fallbacks)
    if (LoadFace(f)) m_loaded.push_back(true);
  if (!HasFallback())
    CM_LOG_INFO("FONT", "no CJK fallback font installed; such characters draw as boxes");
}

FontLibrary::~FontLibrary() {
  // Faces go before the library, since FT_Done_FreeType frees the faces it still owns and a later
  // FT_Done_Face would touch freed memory.
  for (auto& f : m_faces)
    if (f && f->face) FT_Done_Face(f->face);
  if (m_library) FT_Done_FreeType(static_cast<FT_Library>(m_library));
}

bool FontLibrary::LoadFace(const std::string& path) {
  auto face = std::make_unique<Face>();
  if (!m_library || FT_New_Face(static_cast<FT_Library>(m_library), path.c_str(), 0, &face->face) != 0) {
    CM_LOG_WARN("FONT", "[%s] failed to open font", path.c_str());
    // Only the named slots get an empty placeholder; without it the next face would slide into the
    // wrong slot.
    if (m_faces.size() < kFaceSlots) m_faces.push_back(std::move(face));
    return false;
  }
  FT_Face f = face->face;
  // Fonts that are not scalable may report 0 units per em, which would make the metric functions
  // divide by zero.
  face->unitsPerEm = f->units_per_EM > 0 ? float(f->units_per_EM) : 2048.0f;
  face->ascender = float(f->ascender);
  face->descender = float(f->descender);
  face->height = float(f->height);
  m_faces.push_back(std::move(face));
  return true;
}

bool FontLibrary::IsLoaded(FontFace face) const {
  size_t i = size_t(face);
  return i < m_loaded.size() && m_loaded[i];
}

// Asks the face itself, then the remembered slot, then the other faces in slot order. Only the
// slot is remembered, so the glyph index is looked up again on a hit; a character found nowhere is
// not remembered and leaves the face's own slot with index 0. The face value must be a valid slot,
// as it indexes m_faces unchecked.
void FontLibrary::FindGlyph(FontFace face, uint32_t codepoint, uint8_t& slot, uint32_t& glyphIndex) {
  slot = uint8_t(face);
  glyphIndex = 0;
  if (Face* f = m_faces[slot].get(); f && f->face) {
    glyphIndex = FT_Get_Char_Index(f->face, codepoint);
    if (glyphIndex != 0) return;
  }
  // Fall back to the other DejaVu faces first (same look), then the CJK faces.
  uint64_t key = (uint64_t(slot) << 32) | codepoint;
  if (auto it = m_fallbackSlot.find(key); it != m_fallbackSlot.end()) {
    slot = it->second;
    glyphIndex = FT_Get_Char_Index(m_faces[slot]->face, codepoint);
    return;
  }
  for (size_t s = 0; s < m_faces.size(); ++s) {
    if (s == slot || !m_faces[s] || !m_faces[s]->face) continue;
    uint32_t gi = FT_Get_Char_Index(m_faces[s]->face, codepoint);
    if (gi != 0) {
      m_fallbackSlot[key] = uint8_t(s);
      slot = uint8_t(s);
      glyphIndex = gi;
      return;
    }
  }
}

float FontLibrary::Advance(uint8_t slot, uint32_t glyphIndex, float pixelSize) {
  Face* f = slot < m_faces.size() ? m_faces[slot].get() : nullptr;
  if (!f || !f->face) return pixelSize * 0.6f;
  // Matches BoxBitmap: half the pixel size for the box plus a twelfth on each side, so 24 px
  // advances by 16.
  if (glyphIndex == 0) return pixelSize * (0.5f + 2.0f / 12.0f);
  auto it = f->advanceUnits.find(glyphIndex);
  if (it == f->advanceUnits.end()) {
    // FT_LOAD_NO_SCALE returns unhinted font units, whatever size is set on the face: 1024 units
    // of 2048 at 20 px give 10 px. A failed lookup stores half an em, which is then kept like a
    // real value.
    FT_Fixed adv = 0;
    if (FT_Get_Advance(f->face, glyphIndex, FT_LOAD_NO_SCALE, &adv) != 0) adv = FT_Fixed(f->unitsPerEm / 2);
    it = f->advanceUnits.emplace(glyphIndex, float(adv)).first;
  }
  return it->second * pixelSize / f->unitsPerEm;
}

float FontLibrary::Ascent(uint8_t slot, float pixelSize) const {
  const Face* f = slot < m_faces.size() ? m_faces[slot].get() : nullptr;
  return f && f->face ? f->ascender * pixelSize / f->unitsPerEm : pixelSize * 0.93f;
}

float FontLibrary::Descent(uint8_t slot, float pixelSize) const {
  const Face* f = slot < m_faces.size() ? m_faces[slot].get() : nullptr;
  return f && f->face ? f->descender * pixelSize / f->unitsPerEm : -pixelSize * 0.24f;
}

// Without a face, 1.17 is the sum of the 0.93 ascent and 0.24 descent used above, so the three
// stay consistent.
float FontLibrary::LineHeight(uint8_t slot, float pixelSize) const {
  const Face* f = slot < m_faces.size() ? m_faces[slot].get() : nullptr;
  return f && f->face ? f->height * pixelSize / f->unitsPerEm : pixelSize * 1.17f;
}

// Returns false only when FreeType fails; a space succeeds with an empty image. out is reset
// first, so a failure leaves no earlier glyph in it.
bool FontLibrary::Rasterize(uint8_t slot, uint32_t glyphIndex, int pixelSize, float outline, GlyphBitmap& out) {
  out = GlyphBitmap{};
  Face* f = slot < m_faces.size() ? m_faces[slot].get() : nullptr;
  if (glyphIndex == 0 || !f || !f->face) {
    BoxBitmap(pixelSize, out);
    if (outline > 0) {
      // Grow the box by the outline so outlined missing boxes still read as boxes.
      int o = int(std::ceil(outline));
      // The outlined box is solid and larger by o on each side; shifting left and top by o keeps
      // it centred behind the hollow one. An outline of 1.5 gives o = 2.
      Image grown(out.image.width + 2 * o, out.image.height + 2 * o);
      for (int y = 0; y < grown.height; ++y)
        for (int x = 0; x < grown.width; ++x) {
          uint8_t* p = grown.At(x, y);
          p[0] = p[1] = p[2] = 255;
          p[3] = 255;
        }
      out.image = std::move(grown);
      out.left -= o;
      out.top += o;
    }
    return true;
  }
  FT_Face face = f->face;
  // The size is state of the FreeType face, so it is set only on a change and recorded only after
  // success, which lets a failed size be tried again.
  if (f->currentSize != pixelSize) {
    if (FT_Set_Pixel_Sizes(face, 0, FT_UInt(pixelSize)) != 0) return false;
    f->currentSize = pixelSize;
  }
  // The glyph is loaded without rendering because the stroker below needs its outline.
  if (FT_Load_Glyph(face, glyphIndex, FT_LOAD_TARGET_LIGHT) != 0) return false;
  if (outline <= 0.0f) {
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return false;
    // The bitmap belongs to the face and is overwritten by the next load, so it is copied out
    // here.
    CopyBitmap(face->glyph->bitmap, out);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    return true;
  }
  FT_Glyph glyph = nullptr;
  if (FT_Get_Glyph(face->glyph, &glyph) != 0) return false;
  FT_Stroker stroker = nullptr;
  FT_Stroker_New(static_cast<FT_Library>(m_library), &stroker);
  // The radius is in 26.6 fixed point: an outline of 1.5 px becomes 96.
  FT_Stroker_Set(stroker, FT_Fixed(outline * 64.0f), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
  // Taking the outside border yields the glyph's shape grown by the radius. Both calls replace
  // glyph and free the previous one on success, so there is one glyph to release at the end either
  // way, and the cast below holds only when both succeeded.
  bool ok = FT_Glyph_StrokeBorder(&glyph, stroker, 0, 1) == 0 &&
            FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0;
  if (ok) {
    auto* bg = reinterpret_cast<FT_BitmapGlyph>(glyph);
    CopyBitmap(bg->bitmap, out);
    out.left = bg->left;
    out.top = bg->top;
  }
  FT_Stroker_Done(stroker);
  FT_Done_Glyph(glyph);
  return ok;
}

// Built on the first call with an empty description, so it uses the system fonts, and kept until
// exit.
FontLibrary& DefaultFontLibrary() {
  static FontLibrary library;
  return library;
}

}  // namespace engine
