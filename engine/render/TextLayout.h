#pragma once
// Text for the UI: UTF-8 in, lines of positioned glyphs out. Everything here is CPU work over
// FreeType metrics, with no GPU needed, so the UI can measure and lay out text headless; UiBatch
// turns a layout into glyph quads when it draws.
//
// Fonts: DejaVu Sans (regular), DejaVu Sans Bold and their condensed cuts; characters they lack (CJK) come from the
// first fallback font found on the system (Noto CJK, WenQuanYi, Droid Sans Fallback). A character
// no font has is drawn as a hollow box, never dropped silently.
//
// Units are screen pixels, +y down. A text's box starts at the top of its first line: line i's
// baseline sits at ascent + i * LineAdvance(size, lineSpacing).
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Color.h"

namespace engine {

class FontLibrary;

// The faces every text can use: DejaVu Sans and its Bold, and their condensed cuts (the same
// letters about 10 % narrower, for languages whose texts run long).
enum class FontFace : uint8_t { Regular = 0, Bold = 1, Condensed = 2, CondensedBold = 3 };
enum class TextHAlign : uint8_t { Left = 0, Center = 1, Right = 2 };
enum class TextVAlign : uint8_t { Top = 0, Middle = 1, Bottom = 2 };

struct TextStyle {
  FontFace font = FontFace::Regular;
  float size = 44.0f;               // em size in pixels; rounded to whole pixels, at least 1
  Color color = Color::White();
  TextHAlign hAlign = TextHAlign::Left;
  TextVAlign vAlign = TextVAlign::Top;
  bool wrap = true;                 // break between words at the box width; false: only at '\n'
  bool bestFit = false;             // draw at the largest whole size in [minSize, maxSize] that fits
  float minSize = 10.0f;
  float maxSize = 40.0f;
  float lineSpacing = 1.0f;         // multiple of the font's natural line height
  float outlineWidth = 0.0f;        // pixels around each glyph; 0 = none
  Color outlineColor = Color::Black();
  glm::vec2 shadowOffset{0.0f, 0.0f};  // pixels, +y down; a shadow is drawn when shadowColor.a > 0
  Color shadowColor = Color::Clear();
};

// One glyph placed relative to the top-left of the text box (after alignment).
struct TextGlyph {
  glm::vec2 pen{0.0f};       // baseline origin of the glyph
  uint32_t codepoint = 0;
  uint32_t glyphIndex = 0;   // index in its font; 0 = missing (drawn as a box)
  uint8_t fontSlot = 0;      // which loaded font (FontLibrary slot) holds the glyph
};

struct TextLine {
  uint32_t firstGlyph = 0;
  uint32_t glyphCount = 0;
  float width = 0.0f;        // advance width of the line without trailing spaces
  float baseline = 0.0f;     // y of the baseline relative to the box top (after alignment)
  float x = 0.0f;            // x offset of the line start after horizontal alignment
};

struct TextLayoutResult {
  float fontSize = 0.0f;       // the whole-pixel size used (best fit's choice when enabled)
  glm::vec2 size{0.0f};        // width of the widest line, height of all lines
  bool fits = true;            // false when the text overflows the box (it is still laid out)
  std::vector<TextGlyph> glyphs;
  std::vector<TextLine> lines;
};

class TextLayout {
 public:
  explicit TextLayout(FontLibrary& fonts) : m_fonts(fonts) {}

  // Preferred size of a text at style.size (best fit ignored), wrapped at maxWidth when
  // style.wrap is on and maxWidth > 0. An empty text measures {0, one line height}.
  glm::vec2 Measure(std::string_view utf8, const TextStyle& style, float maxWidth = 0.0f);

  // The whole-pixel size best fit picks for a box: the largest size in [minSize, maxSize] at
  // which the wrapped text fits both box dimensions, minSize when none does.
  float BestFitSize(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize);

  // Size actually drawn in a box: BestFitSize when style.bestFit, else round(style.size).
  float EffectiveSize(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize);

  // Lays the text out in a box of boxSize (wrap width = boxSize.x), aligned by the style.
  // Reuses out's storage (no allocation once warm).
  void Layout(std::string_view utf8, const TextStyle& style, glm::vec2 boxSize, TextLayoutResult& out);

  // Natural line height (ascent - descent + gap) of a face at a pixel size, and the advance
  // between baselines with a line spacing.
  float LineHeight(FontFace face, float size) const;
  float LineAdvance(FontFace face, float size, float lineSpacing) const;
  float Ascent(FontFace face, float size) const;

  FontLibrary& GetFonts() { return m_fonts; }

 private:
  void LayoutAtSize(std::string_view utf8, const TextStyle& style, float size, float wrapWidth,
                    TextLayoutResult& out);

  FontLibrary& m_fonts;
  std::vector<uint32_t> m_codepoints;  // scratch, reused
};

// The process-wide text layout over the default fonts, created on first use. Safe to call
// headless; fonts that fail to load are logged once and text then lays out as missing boxes.
TextLayout& DefaultTextLayout();

// Decodes UTF-8; invalid bytes become U+FFFD. Appends to out.
void DecodeUtf8(std::string_view utf8, std::vector<uint32_t>& out);

}  // namespace engine
