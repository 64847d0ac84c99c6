/*
 * Turns UTF-8 text into positioned glyphs in two stages. LayoutAtSize decodes the text, looks up a
 * glyph and an advance per character, breaks lines, and leaves pens relative to each line's start.
 * Layout picks the size, runs that stage, then shifts the pens by the alignment. Measure and
 * BestFitSize run just the first stage, on a thread-local result, to learn the size. Decoded
 * characters live in the TextLayout object and are overwritten on each run, so one TextLayout must
 * not be used by two threads at once.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/FontLibrary.h"

namespace engine {

namespace {
bool IsSpace(uint32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }
// Scripts written without spaces may break between any two characters.
bool IsBreakAnywhere(uint32_t c) {
  // U+3000 lies in the first range too, so it counts both as a space and as a character to break
  // around.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}
// Rounds before raising to 1: 43.5 becomes 44, while 0.2 rounds to 0 and is lifted to 1.
float WholeSize(float s) { return std::max(1.0f, std::round(s)); }

// Parallel arrays with one entry per decoded character, indexed like m_codepoints. They keep their
// capacity between calls on the same thread.
struct Scratch {
  std::vector<uint8_t> slot;
  std::vector<uint32_t> glyph;
  std::vector<float> advance;
};
Scratch& GetScratch() {
  static thread_local Scratch s;
  return s;
}
}  // namespace

void DecodeUtf8(std::string_view s, std::vector<uint32_t>& out) {
  size_t i = 0, n = s.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    uint32_t cp = 0xFFFD;
    int len = 1;
    if (c < 0x80) {
      cp = c;
    } else if ((c >> 5) == 0x6) {
      len = 2;
      cp = c & 0x1F;
    } else if ((c >> 4) == 0xE) {
      len = 3;
      cp = c & 0x0F;
    } else if ((c >> 3) == 0x1E) {
      len = 4;
      cp = c & 0x07;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    if (len > 1) {
      // The length is checked before continuation bytes are read, so a sequence cut off at the end
      // never reads past the view. Each good byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
      bool ok = i + size_t(len) <= n;
      for (int k = 1; ok && k < len; ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((cc >> 6) != 0x2) ok = false;
        else cp = (cp << 6) | (cc & 0x3F);
      }
      // Smallest code point that needs each length, indexed by length. It rejects overlong forms:
      // C0 80 would decode to 0, below 0x80.
      static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
      if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        out.push_back(0xFFFD);
        // Skips just the lead byte, so what follows is decoded afresh: C3 41 gives U+FFFD and then
        // 'A'.
        ++i;
        continue;
      }
    }
    out.push_back(cp);
    i += size_t(len);
  }
}

float TextLayout::LineHeight(FontFace face, float size) const {
  return m_fonts.LineHeight(uint8_t(face), WholeSize(size));
}
float TextLayout::LineAdvance(FontFace face, float size, float lineSpacing) const {
  return LineHeight(face, size) * lineSpacing;
}
float TextLayout::Ascent(FontFace face, float size) const { return m_fonts.Ascent(uint8_t(face), WholeSize(size)); }

void TextLayout::LayoutAtSize(std::string_view utf8, const TextStyle& style, float size, float wrapWidth,
                              TextLayoutResult& out) {
  out.glyphs.clear();
  out.lines.clear();
  out.fontSize = size;
  m_codepoints.clear();
  DecodeUtf8(utf8, m_codepoints);
  const size_t n = m_codepoints.size();
  Scratch& sc = GetScratch();
  sc.slot.resize(n);
  sc.glyph.resize(n);
  sc.advance.resize(n);
  for (size_t i = 0; i < n; ++i) {
    uint32_t cp = m_codepoints[i];
    // Line breaks keep an entry with zero advance so the arrays stay in step with m_codepoints.
    if (cp == '\n' || cp == '\r') {
      sc.slot[i] = 0;
      sc.glyph[i] = 0;
      sc.advance[i] = 0;
      continue;
    }
    if (cp == '\t') cp = ' ';
    m_fonts.FindGlyph(style.font, cp, sc.slot[i], sc.glyph[i]);
    sc.advance[i] = m_fonts.Advance(sc.slot[i], sc.glyph[i], size);
  }

  const bool wrap = style.wrap && wrapWidth > 0.0f;
  // Spaces move x but add no glyph, and width is updated at visible glyphs alone, so trailing
  // spaces do not count. An empty range still adds a line of width 0.
  auto emitLine = [&](size_t from, size_t to) {
    TextLine line;
    line.firstGlyph = uint32_t(out.glyphs.size());
    float x = 0.0f, width = 0.0f;
    for (size_t i = from; i < to; ++i) {
      uint32_t cp = m_codepoints[i];
      if (cp == '\r' || cp == '\n') continue;
      if (!IsSpace(cp)) {
        out.glyphs.push_back(TextGlyph{{x, 0.0f}, cp, sc.glyph[i], sc.slot[i]});
        width = x + sc.advance[i];
      }
      x += sc.advance[i];
    }
    line.glyphCount = uint32_t(out.glyphs.size()) - line.firstGlyph;
    line.width = width;
    out.lines.push_back(line);
  };

  size_t para = 0;
  // Runs up to and including n, so empty text yields one line and "a\n" yields two, the second
  // empty.
  while (para <= n) {
    size_t end = para;
    while (end < n && m_codepoints[end] != '\n') ++end;
    size_t lineStart = para, lastBreak = para;
    float x = 0.0f;
    for (size_t i = para; i < end; ++i) {
      uint32_t cp = m_codepoints[i];
      if (IsBreakAnywhere(cp) && i > lineStart) lastBreak = i;
      float adv = sc.advance[i];
      // Needing i > lineStart puts at least one character on each line, so a box narrower than a
      // letter cannot loop forever. Spaces may hang past the edge, and the small slack absorbs
      // float error.
      if (wrap && i > lineStart && !IsSpace(cp) && x + adv > wrapWidth + 0.01f) {
        // Cuts at the last break, or inside the word when the line has none. With advances of 10
        // and a width of 50, "abc defg" overflows at 'e' and is cut at 'd'; x restarts at 10, the
        // advance of 'd'.
        size_t cut = lastBreak > lineStart ? lastBreak : i;
        emitLine(lineStart, cut);
        lineStart = cut;
        lastBreak = cut;
        x = 0.0f;
        for (size_t k = lineStart; k < i; ++k) x += sc.advance[k];
      }
      x += adv;
      if (IsSpace(cp) || IsBreakAnywhere(cp)) lastBreak = i + 1;
    }
    emitLine(lineStart, end);
    para = end + 1;
  }

  const float lineHeight = m_fonts.LineHeight(uint8_t(style.font), size);
  const float advance = lineHeight * style.lineSpacing;
  float maxWidth = 0.0f;
  for (const TextLine& l : out.lines) maxWidth = std::max(maxWidth, l.width);
  const float height = lineHeight + advance * float(out.lines.size() - 1);
  out.size = {maxWidth, height};
}

glm::vec2 TextLayout::Measure(std::string_view utf8, const TextStyle& style, float maxWidth) {
  static thread_local TextLayoutResult r;
  LayoutAtSize(utf8, style, WholeSize(style.size), maxWidth, r);
  return r.size;
}

// Binary search over whole sizes, which relies on smaller sizes fitting whenever a larger one
// does. With a range of 10 to 40 and a true limit of 22 it tries 40, 24, 16, 20, 22, 23 and
// returns 22. Swapped minSize and maxSize are accepted.
float TextLayout::BestFitSize(std::string_view utf8, const TextStyle& style, glm::vec2 box) {
  int lo = int(WholeSize(std::min(style.minSize, style.maxSize)));
  int hi = int(WholeSize(std::max(style.minSize, style.maxSize)));
  static thread_local TextLayoutResult r;
  auto fits = [&](int s) {
    LayoutAtSize(utf8, style, float(s), box.x, r);
    return r.size.x <= box.x + 0.5f && r.size.y <= box.y + 0.5f;
  };
  if (fits(hi)) return float(hi);
  int best = lo;
  int a = lo, b = hi - 1;
  while (a <= b) {
    int mid = (a + b) / 2;
    if (fits(mid)) {
      best = mid;
      a = mid + 1;
    } else {
      b = mid - 1;
    }
  }
  return float(best);
}

float TextLayout::EffectiveSize(std::string_view utf8, const TextStyle& style, glm::vec2 box) {
  return style.bestFit ? BestFitSize(utf8, style, box) : WholeSize(style.size);
}

void TextLayout::Layout(std::string_view utf8, const TextStyle& style, glm::vec2 box, TextLayoutResult& out) {
  float size = EffectiveSize(utf8, style, box);
  LayoutAtSize(utf8, style, size, box.x, out);
  // Uses the same half-pixel tolerance as BestFitSize, so a size accepted there also reports as
  // fitting here.
  out.fits = out.size.x <= box.x + 0.5f && out.size.y <= box.y + 0.5f;
  const float ascent = m_fonts.Ascent(uint8_t(style.font), size);
  const float advance = m_fonts.LineHeight(uint8_t(style.font), size) * style.lineSpacing;
  float top = 0.0f;
  // Goes negative when the text is taller than the box: 60 in a box of 40 starts at -10 for
  // Middle, spilling equally above and below.
  if (style.vAlign == TextVAlign::Middle) top = (box.y - out.size.y) * 0.5f;
  else if (style.vAlign == TextVAlign::Bottom) top = box.y - out.size.y;
  for (size_t li = 0; li < out.lines.size(); ++li) {
    TextLine& line = out.lines[li];
    line.baseline = top + ascent + advance * float(li);
    if (style.hAlign == TextHAlign::Center) line.x = (box.x - line.width) * 0.5f;
    else if (style.hAlign == TextHAlign::Right) line.x = box.x - line.width;
    else line.x = 0.0f;
    for (uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      out.glyphs[g].pen.x += line.x;
      out.glyphs[g].pen.y = line.baseline;
    }
  }
}

TextLayout& DefaultTextLayout() {
  static TextLayout layout(DefaultFontLibrary());
  return layout;
}

}  // namespace engine
