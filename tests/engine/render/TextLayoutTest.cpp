/*
 * Checks text measuring, wrapping, alignment, best fit and glyph lookup against the shared default
 * layout and font library. Expected values are mostly derived from other calls on the same layout,
 * such as a box set to 60 % of a measured width, so the tests do not depend on exact font metrics.
 * Measuring returns only a size, while a layout fills a result with lines and glyphs. The last
 * test decodes UTF-8 directly, without laying anything out.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include "engine/render/FontLibrary.h"

namespace engine {
namespace {

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running at all, so each test can rely on both
    // faces being loaded.
    if (!DefaultFontLibrary().IsLoaded(FontFace::Regular) || !DefaultFontLibrary().IsLoaded(FontFace::Bold))
      GTEST_SKIP() << "DejaVu fonts (fonts-dejavu-core) are not installed";
  }
  TextLayout& text = DefaultTextLayout();
};

TEST_F(TextLayoutTest, MeasureGrowsWithTextAndSizeAndBoldIsWider) {
  TextStyle s;
  s.size = 40;
  glm::vec2 a = text.Measure("Coins", s);
  glm::vec2 b = text.Measure("Coins 12,345", s);
  EXPECT_GT(a.x, 40.0f);
  EXPECT_GT(b.x, a.x);
  EXPECT_NEAR(a.y, text.LineHeight(FontFace::Regular, 40), 0.01f);
  s.size = 80;
  // Doubling the size doubles the width only roughly, so one pixel of difference is allowed.
  EXPECT_NEAR(text.Measure("Coins", s).x, a.x * 2.0f, 1.0f);
  s.size = 40;
  s.font = FontFace::Bold;
  EXPECT_GT(text.Measure("Coins", s).x, a.x);
  EXPECT_EQ(text.Measure("", s).x, 0.0f);
}

TEST_F(TextLayoutTest, WrapBreaksBetweenWordsAndLongWordsByCharacter) {
  TextStyle s;
  s.size = 30;
  const float oneLine = text.Measure("Claim your reward now", s).x;
  // At 60 % of its one-line width the sentence cannot stay on one line, yet each half still fits,
  // so exactly two lines are expected.
  glm::vec2 wrapped = text.Measure("Claim your reward now", s, oneLine * 0.6f);
  EXPECT_LE(wrapped.x, oneLine * 0.6f + 0.5f);
  EXPECT_NEAR(wrapped.y, text.LineHeight(FontFace::Regular, 30) * 2, 0.5f);
  TextLayoutResult r;
  text.Layout("Claim your reward now", s, {oneLine * 0.6f, 500}, r);
  ASSERT_EQ(r.lines.size(), 2u);
  // "Claim your" / "reward now": 9 visible glyphs then 9.
  EXPECT_EQ(r.lines[0].glyphCount, 9u);
  EXPECT_EQ(r.lines[1].glyphCount, 9u);
  // A word longer than the box is cut between characters instead of overflowing.
  text.Layout("Supercalifragilistic", s, {100, 500}, r);
  EXPECT_GT(r.lines.size(), 1u);
  for (const TextLine& l : r.lines) EXPECT_LE(l.width, 100.5f);
  // Explicit line breaks always break; wrap off keeps long lines whole.
  s.wrap = false;
  text.Layout("a b c d e f g h\nnext", s, {20, 500}, r);
  // The box is only 20 px wide, but with wrapping off the newline is the sole break, which leaves
  // two lines.
  EXPECT_EQ(r.lines.size(), 2u);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  TextStyle s;
  s.size = 30;
  const glm::vec2 box(400, 200);
  const float w = text.Measure("Hi", s).x, h = text.Measure("Hi", s).y;
  // The expected x is the left edge of the line, and top is the upper edge of the text block. The
  // baseline then lies one ascent below that top.
  struct Case {
    TextHAlign h;
    TextVAlign v;
    float x, top;
  };
  const Case cases[] = {
      {TextHAlign::Left, TextVAlign::Top, 0, 0},
      {TextHAlign::Center, TextVAlign::Middle, (400 - w) / 2, (200 - h) / 2},
      {TextHAlign::Right, TextVAlign::Bottom, 400 - w, 200 - h},
  };
  for (const Case& c : cases) {
    s.hAlign = c.h;
    s.vAlign = c.v;
    TextLayoutResult r;
    text.Layout("Hi", s, box, r);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_NEAR(r.lines[0].x, c.x, 0.01f);
    EXPECT_NEAR(r.lines[0].baseline, c.top + text.Ascent(FontFace::Regular, 30), 0.01f);
  }
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TextStyle s;
  s.bestFit = true;
  s.minSize = 10;
  s.maxSize = 60;
  s.wrap = false;
  const std::string t = "1,234,567";
  const glm::vec2 box(150, 80);
  // Checked from both sides: the returned size fits the box and one unit more does not. Wrapping
  // is off, so a too wide text cannot escape into a second line.
  const float size = text.BestFitSize(t, s, box);
  EXPECT_GE(size, 10.0f);
  EXPECT_LT(size, 60.0f);
  TextStyle at = s;
  at.size = size;
  EXPECT_LE(text.Measure(t, at).x, box.x + 0.5f);
  at.size = size + 1;
  EXPECT_GT(text.Measure(t, at).x, box.x);
  // A short text takes the maximum; an impossible box the minimum.
  EXPECT_EQ(text.BestFitSize("1", s, box), 60.0f);
  // Nothing fits a 5 by 5 box, so the result stops at the minimum size, even though the text then
  // overflows.
  EXPECT_EQ(text.BestFitSize(t, s, {5, 5}), 10.0f);
  TextLayoutResult r;
  text.Layout(t, s, box, r);
  // The layout runs the same search by itself and reports the size it used, ignoring the size set
  // in the style.
  EXPECT_EQ(r.fontSize, size);
  EXPECT_TRUE(r.fits);
}

TEST_F(TextLayoutTest, AccentedLatinHasGlyphsAndUnknownCharactersBecomeBoxes) {
  TextStyle s;
  TextLayoutResult r;
  text.Layout("Olá, você ganhou! Selamat datang — ñ ü", s, {2000, 100}, r);
  // Glyph index 0 is the font's missing glyph, so any other index means the character was really
  // found.
  for (const TextGlyph& g : r.glyphs) EXPECT_NE(g.glyphIndex, 0u) << "U+" << std::hex << g.codepoint;
  // A private-use character no font has still takes room, as a missing box.
  text.Layout("a\xEE\x80\x80" "b", s, {2000, 100}, r);
  ASSERT_EQ(r.glyphs.size(), 3u);
  EXPECT_EQ(r.glyphs[1].glyphIndex, 0u);
  // The distance between two pens is the advance of the missing box, which must not collapse to
  // zero.
  EXPECT_GT(r.glyphs[2].pen.x - r.glyphs[1].pen.x, 5.0f);
  // CJK: from the fallback when one is installed, else boxes; either way every character shows.
  text.Layout("中文", s, {2000, 100}, r);
  ASSERT_EQ(r.glyphs.size(), 2u);
  if (DefaultFontLibrary().HasFallback()) {
    EXPECT_NE(r.glyphs[0].glyphIndex, 0u);
  }
  GlyphBitmap box;
  // The missing glyph needs a bitmap of its own, otherwise unknown characters would take up room
  // but show nothing.
  ASSERT_TRUE(DefaultFontLibrary().Rasterize(0, 0, 40, 0.0f, box));
  EXPECT_FALSE(box.image.Empty());
}

TEST_F(TextLayoutTest, InvalidUtf8BecomesReplacementCharacters) {
  std::vector<uint32_t> cps;
  // The literal is split because a hex escape would swallow the following b as another digit. 0xC3
  // expects a continuation byte, so it becomes one replacement and the b survives. 0xFF is never
  // valid in UTF-8, and E4 B8 AD is the well-formed U+4E2D.
  DecodeUtf8("a\xC3" "b\xFF\xE4\xB8\xAD", cps);
  ASSERT_EQ(cps.size(), 5u);
  EXPECT_EQ(cps[0], uint32_t('a'));
  EXPECT_EQ(cps[1], 0xFFFDu);
  EXPECT_EQ(cps[2], uint32_t('b'));
  EXPECT_EQ(cps[3], 0xFFFDu);
  EXPECT_EQ(cps[4], 0x4E2Du);
  cps.clear();
  // These two bytes would decode to 0x2F, which fits in one byte. UTF-8 forbids such longer forms,
  // so the decoder must not yield a slash.
  DecodeUtf8("\xC0\xAF", cps);  // overlong '/'
  EXPECT_EQ(cps[0], 0xFFFDu);
}

}  // namespace
}  // namespace engine
