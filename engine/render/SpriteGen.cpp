/*
 * Draws the built-in sprites pixel by pixel from shape functions and colours, with no image files.
 * Cubes, Icons and Ui each match a sprite name, size the output image, paint it and set the
 * nine-slice border, or return false for a name they don't know. A shape is a function from a
 * pixel position to a distance that is negative inside, so min joins shapes, max with a negated
 * shape cuts a hole, and subtracting a number grows the outline. Fills are laid down in call
 * order, so later ones cover earlier ones and their order matters. Coordinates are in pixels with
 * y pointing down.
 */
#include "engine/render/SpriteGen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

#include "engine/render/FontLibrary.h"
#include "engine/render/Painter.h"
#include "engine/render/TextLayout.h"

namespace engine::spritegen {

using namespace engine::paint;
using glm::vec2;

namespace {
constexpr uint32_t kCubeColors[12] = {0x4FC3F7, 0x81C784, 0xFFB74D, 0xE57373, 0xBA68C8, 0xF06292,
                                      0x4DB6AC, 0xFFD54F, 0x7986CB, 0xA1887F, 0xFF8A65, 0x9575CD};
constexpr Color kInk = Color::Hex(0x333A56);
constexpr Color kGold = Color::Hex(0xFFC83D);

// Bold text centred at c, shrunk to fit maxWidth; white fill over a dark outline.
void StampText(Painter& painter, std::string_view text, vec2 c, float maxWidth, int maxSize,
               Color fill, Color outline, float outlineFrac, FontFace face = FontFace::Bold) {
  FontLibrary& fonts = DefaultFontLibrary();
  std::vector<uint32_t> cps;
  DecodeUtf8(text, cps);
  // The size drops one pixel at a time until the summed advances fit maxWidth. It stops at 8 even
  // if the text is still too wide, so a very long label can overrun.
  int size = maxSize;
  std::vector<uint8_t> slots(cps.size());
  std::vector<uint32_t> glyphs(cps.size());
  // FindGlyph reports a font slot for each character as well as a glyph, so measuring and drawing
  // below use that slot rather than face.
  for (size_t i = 0; i < cps.size(); ++i) fonts.FindGlyph(face, cps[i], slots[i], glyphs[i]);
  auto width = [&](int s) {
    float w = 0;
    for (size_t i = 0; i < cps.size(); ++i) w += fonts.Advance(slots[i], glyphs[i], float(s));
    return w;
  };
  while (size > 8 && width(size) > maxWidth) --size;
  float w = width(size);
  float ascent = fonts.Ascent(uint8_t(face), float(size));
  float capHeight = ascent * 0.75f;  // digits sit about at cap height
  float penX = c.x - w * 0.5f;
  // Centres the capital height, not the whole line box, on c.y: an ascent of 40 gives a cap height
  // of 30 and a baseline 15 pixels below the centre.
  float baseline = c.y + capHeight * 0.5f;
  float ow = std::max(1.0f, float(size) * outlineFrac);
  // All outlines are stamped before any fill. Doing both glyph by glyph would let the outline of
  // one letter cover the fill of the letter before it.
  for (int pass = 0; pass < 2; ++pass) {
    float x = penX;
    for (size_t i = 0; i < cps.size(); ++i) {
      GlyphBitmap g;
      if (fonts.Rasterize(slots[i], glyphs[i], size, pass == 0 ? ow : 0.0f, g) && !g.image.Empty())
        painter.Stamp(g.image, int(std::lround(x)) + g.left, int(std::lround(baseline)) - g.top,
                      pass == 0 ? outline : fill);
      // The pen moves on even when nothing was stamped, so a space or a glyph that fails to
      // rasterize still keeps its width.
      x += fonts.Advance(slots[i], glyphs[i], float(size));
    }
  }
}

// Turns a hue, where 1 is a full turn, into a softened rainbow colour. Whole turns are dropped, so
// 0 and 1 give the same red and the rainbow edge has no seam. At h = 0 the raw channels are (1, 0,
// 0); the last line lifts them into 0.25 to 1, giving (1, 0.25, 0.25).
Color Hue(float h) {
  h = h - std::floor(h);
  float r = std::clamp(std::fabs(h * 6.0f - 3.0f) - 1.0f, 0.0f, 1.0f);
  float g = std::clamp(2.0f - std::fabs(h * 6.0f - 2.0f), 0.0f, 1.0f);
  float b = std::clamp(2.0f - std::fabs(h * 6.0f - 4.0f), 0.0f, 1.0f);
  return Color(0.25f + r * 0.75f, 0.25f + g * 0.75f, 0.25f + b * 0.75f, 1.0f);
}

void CardFace(Image& img) {
  Painter p(img);
  // Each measure below is a fraction of the width, so the face scales with the image but expects a
  // square one.
  const float S = float(img.width);
  const vec2 c(S / 2, S / 2);
  // Rainbow edge, then the dark face.
  p.Fill([&](vec2 q) { return RoundBox(q, c, vec2(S / 2), S * 0.16f); },
         [&](vec2 q) { return Hue(std::atan2(q.y - c.y, q.x - c.x) / float(2 * M_PI) + 0.5f); });
  p.Fill([&](vec2 q) { return RoundBox(q, c, vec2(S / 2 - S * 0.085f), S * 0.11f); },
         VerticalPaint(Color::Hex(0x3A3F63), Color::Hex(0x1E2238), S * 0.1f, S * 0.9f));
  // Two white cards fanned out, a star on the front one.
  auto card = [&](float ang, vec2 off) {
    // The inner function copies what it uses, because ang and off are gone once card returns while
    // back and front are still called later. The point is turned by -ang, which makes the card
    // appear turned by +ang.
    return [=](vec2 q) {
      vec2 r = Rotate(q, c + off, -ang);
      return RoundBox(r, c + off, vec2(S * 0.17f, S * 0.24f), S * 0.04f);
    };
  };
  auto back = card(-0.32f, vec2(-S * 0.07f, S * 0.01f));
  auto front = card(0.22f, vec2(S * 0.07f, 0));
  p.Fill(back, Color::Hex(0xC9CDEA));
  // A dark copy of the front card, grown by S * 0.018 (about 4.6 pixels at 256), leaves a gap
  // between the two white cards.
  p.Fill([&](vec2 q) { return front(q) - S * 0.018f; }, Color::Hex(0x1E2238));
  p.Fill(front, Color::White());
  std::vector<vec2> star = StarPoints(c + vec2(S * 0.07f, 0), S * 0.12f, S * 0.05f);
  // The star is a list of points rather than a tested position, so it turns by +0.22 directly to
  // match the front card's tilt.
  for (vec2& v : star) v = Rotate(v, c + vec2(S * 0.07f, 0), 0.22f);
  p.Fill([&](vec2 q) { return Polygon(q, star); }, Color::Hex(0xF06292));
}

void CubeFace(Image& img, int number) {
  Painter p(img);
  const float S = float(img.width);
  const vec2 c(S / 2, S / 2);
  Color base = CubeColor(number);
  bool gold = CubeHasGoldEdge(number);
  // The edge colour fills the full square first and the face is painted over it, inset by this
  // width: about 18 pixels at 256, or 23 with the gold edge.
  float edge = S * 0.07f;
  if (gold) {
    p.Fill([&](vec2 q) { return RoundBox(q, c, vec2(S / 2), S * 0.14f); },
           VerticalPaint(Color::Hex(0xFFE58A), Color::Hex(0xD99A00), 0, S));
    edge = S * 0.09f;
  } else {
    p.Fill([&](vec2 q) { return RoundBox(q, c, vec2(S / 2), S * 0.14f); }, base.Scaled(0.78f));
  }
  p.Fill([&](vec2 q) { return RoundBox(q, c, vec2(S / 2 - edge), S * 0.1f); },
         VerticalPaint(base.Scaled(1.12f), base.Scaled(0.94f), edge, S - edge));
  // At 256 pixels the label starts at size 133 and shrinks until it is at most 184 pixels wide, so
  // long labels such as "512K" stay inside the face.
  StampText(p, CubeLabel(number), c, S * 0.72f, int(S * 0.52f), Color::White(), Color::Hex(0x262B45), 0.075f);
}

// --- icons, all 128 x 128 on the same grid, stroke and light ---
constexpr float kI = 128.0f;
// A disc of radius 54 centred at 64 spans exactly 10 to 118. Icons with a shorter body pass their
// own top and bottom instead, such as 30 and 98 for a box of half height 34, so the shading covers
// the whole body.
constexpr float kT = 10.0f, kB = 118.0f;  // the lit range

void IconCoin(Painter& p) {
  vec2 c(64, 64);
  p.LitShape([&](vec2 q) { return Circle(q, c, 54); }, kGold, kIconStroke, kT, kB);
  // Taking the absolute distance and subtracting 2.5 turns a disc into a ring, here from radius
  // 37.5 to 42.5. The same trick draws the inner lines and bow loops of other sprites.
  p.Fill([&](vec2 q) { return std::fabs(Circle(q, c, 40)) - 2.5f; }, kGold.Scaled(0.62f));
  // The darker star sits 2 pixels lower and is slightly larger than the light one painted over it,
  // so it shows as a shadow beneath.
  std::vector<vec2> star = StarPoints(c + vec2(0, 2), 25, 11);
  p.Fill([&](vec2 q) { return Polygon(q, star) - 1.0f; }, kGold.Scaled(0.7f));
  std::vector<vec2> star2 = StarPoints(c + vec2(0, 0), 23, 10);
  p.Fill([&](vec2 q) { return Polygon(q, star2); }, Color::Hex(0xFFE27A));
}

void IconGem(Painter& p) {
  const Color cyan = Color::Hex(0x35D6F2);
  std::vector<vec2> outline = {{20, 46}, {42, 20}, {86, 20}, {108, 46}, {64, 112}};
  p.LitShape([&](vec2 q) { return Polygon(q, outline); }, cyan, kIconStroke, kT, kB);
  Color rim = cyan.Scaled(0.55f);
  std::vector<vec2> lower = {{28, 50}, {100, 50}, {64, 102}};
  p.Fill([&](vec2 q) { return Polygon(q, lower); }, cyan.Scaled(0.88f), 0.9f);
  std::vector<vec2> left = {{28, 50}, {52, 50}, {64, 102}};
  // The bright left facet overlaps the lower triangle, so it comes after it, and the rim lines
  // come last to cover the joins between facets.
  p.Fill([&](vec2 q) { return Polygon(q, left); }, cyan.Scaled(1.35f), 0.8f);
  for (auto [a, b] : {std::pair<vec2, vec2>{{24, 47}, {104, 47}}, {{44, 22}, {52, 47}}, {{84, 22}, {76, 47}},
                      {{52, 47}, {64, 104}}, {{76, 47}, {64, 104}}, {{64, 22}, {52, 47}}, {{64, 22}, {76, 47}}})
    p.Fill([&](vec2 q) { return Segment(q, a, b, 1.8f); }, rim, 0.85f);
  std::vector<vec2> spark = StarPoints(vec2(40, 34), 9, 2.5f, 4);
  p.Fill([&](vec2 q) { return Polygon(q, spark); }, Color::White(), 0.9f);
}

void IconDollar(Painter& p) {
  const Color green = Color::Hex(0x4CAF50);
  // The shadow has to come first. Its box is centred 6 pixels lower than the note, so only its
  // lower part stays visible.
  p.Shadow([&](vec2 q) { return RoundBox(q, vec2(64, 70), vec2(56, 32), 10); }, Color(0, 0, 0, 0.18f), 5);
  p.LitShape([&](vec2 q) { return RoundBox(q, vec2(64, 64), vec2(56, 34), 10); }, green, kIconStroke, 30, 98);
  p.Fill([&](vec2 q) { return std::fabs(RoundBox(q, vec2(64, 64), vec2(44, 23), 8)) - 1.5f; }, green.Scaled(0.6f));
  p.Fill([&](vec2 q) { return Circle(q, vec2(64, 64), 17); }, green.Scaled(1.35f));
  StampText(p, "$", vec2(64, 64), 40, 34, Color::White(), green.Scaled(0.5f), 0.08f);
}

void IconGiftCard(Painter& p) {
  const Color red = Color::Hex(0xE53935);
  p.LitShape([&](vec2 q) { return RoundBox(q, vec2(64, 70), vec2(54, 38), 10); }, red, kIconStroke, 32, 108);
  const Color ribbon = Color::Hex(0xFFD54F);
  // The max keeps only the overlap of a 14 pixel wide band (x from 37 to 51) and a box 6 pixels
  // inside the card, so the ribbon stops short of the stroke. The horizontal ribbon below works
  // the same way.
  p.Fill([&](vec2 q) { return std::max(std::fabs(q.x - 44) - 7.0f, RoundBox(q, vec2(64, 70), vec2(48, 32), 6)); },
         ribbon);
  p.Fill([&](vec2 q) { return std::max(std::fabs(q.y - 62) - 6.0f, RoundBox(q, vec2(64, 70), vec2(48, 32), 6)); },
         ribbon);
  // The bow: two loops and a knot.
  for (float s : {-1.0f, 1.0f}) {
    vec2 lc(44 + s * 14, 30);
    // The dark ring is 8 pixels wide and the bright one on top 5, which leaves a 1.5 pixel dark
    // rim on both sides of each loop.
    p.Fill([&](vec2 q) { return std::fabs(Circle(q, lc, 11)) - 4.0f; }, ribbon.Scaled(0.6f));
    p.Fill([&](vec2 q) { return std::fabs(Circle(q, lc, 11)) - 2.5f; }, ribbon);
  }
  p.Fill([&](vec2 q) { return Circle(q, vec2(44, 38), 8); }, ribbon.Scaled(0.6f));
  p.Fill([&](vec2 q) { return Circle(q, vec2(44, 38), 5.5f); }, ribbon);
}

void IconStar(Painter& p) {
  std::vector<vec2> star = StarPoints(vec2(64, 68), 58, 25);
  p.LitShape([&](vec2 q) { return Polygon(q, star) - 3.0f; }, Color::Hex(0xFFD23F), kIconStroke, kT, kB);
}

void IconTicket(Painter& p) {
  const Color orange = Color::Hex(0xFF9F1C);
  auto shape = [&](vec2 q) {
    float d = RoundBox(q, vec2(64, 64), vec2(56, 34), 8);
    // Cuts a round notch in each short side: the circles are centred on the box edges, at 64 - 56
    // = 8 and 64 + 56 = 120.
    d = std::max(d, -Circle(q, vec2(8, 64), 12));
    d = std::max(d, -Circle(q, vec2(120, 64), 12));
    return d;
  };
  p.LitShape(shape, orange, kIconStroke, 30, 98);
  // Perforation marks at y = 40, 52, 64, 76 and 88, each 7 pixels tall, so the gaps between them
  // are 5 pixels.
  for (int i = 0; i < 5; ++i) {
    float y = 40 + float(i) * 12;
    p.Fill([&](vec2 q) { return RoundBox(q, vec2(88, y), vec2(2, 3.5f), 1.5f); }, orange.Scaled(0.55f));
  }
  std::vector<vec2> star = StarPoints(vec2(52, 66), 17, 7);
  p.Fill([&](vec2 q) { return Polygon(q, star); }, Color::Hex(0xFFF3C4));
}

void IconScratchCard(Painter& p) {
  const Color teal = Color::Hex(0x26A69A);
  p.LitShape([&](vec2 q) { return RoundBox(q, vec2(64, 64), vec2(44, 56), 10); }, teal, kIconStroke, kT, kB);
  p.Fill([&](vec2 q) { return RoundBox(q, vec2(64, 72), vec2(32, 30), 6); },
         VerticalPaint(Color::Hex(0xE0E4EC), Color::Hex(0x9AA1B2), 42, 102));
  // Scratched-off stripe revealing gold.
  p.Fill([&](vec2 q) { return Segment(q, vec2(42, 92), vec2(84, 56), 7); }, kGold);
  p.Fill([&](vec2 q) { return Segment(q, vec2(42, 92), vec2(84, 56), 7); }, Color(1, 1, 1, 0.0f));
  StampText(p, "?", vec2(64, 28), 30, 26, Color::White(), teal.Scaled(0.5f), 0.08f);
}

void IconPrizeBox(Painter& p) {
  const Color purple = Color::Hex(0x8E5BD6);
  const Color ribbon = Color::Hex(0xFFD54F);
  p.LitShape([&](vec2 q) { return RoundBox(q, vec2(64, 80), vec2(44, 34), 6); }, purple, kIconStroke, 46, 114);
  // The lid is painted after the box and overlaps it from y = 46 to 60, hiding the box's top edge.
  // Both ribbon pieces are centred on x = 64 with the same width, so they read as one strip.
  p.LitShape([&](vec2 q) { return RoundBox(q, vec2(64, 46), vec2(52, 14), 6); }, purple.Scaled(1.1f), kIconStroke, 32, 60);
  p.Fill([&](vec2 q) { return std::max(std::fabs(q.x - 64) - 8.0f, RoundBox(q, vec2(64, 80), vec2(38, 28), 2)); }, ribbon);
  p.Fill([&](vec2 q) { return std::max(std::fabs(q.x - 64) - 8.0f, RoundBox(q, vec2(64, 46), vec2(46, 8), 2)); }, ribbon);
  for (float s : {-1.0f, 1.0f}) {
    vec2 lc(64 + s * 14, 22);
    p.Fill([&](vec2 q) { return std::fabs(Circle(q, lc, 10)) - 4.0f; }, ribbon.Scaled(0.6f));
    p.Fill([&](vec2 q) { return std::fabs(Circle(q, lc, 10)) - 2.5f; }, ribbon);
  }
}

void IconWheel(Painter& p) {
  vec2 c(64, 66);
  p.Fill([&](vec2 q) { return Circle(q, c, 56); }, Color::Hex(0x7A3FB8).Scaled(0.6f));
  p.Fill([&](vec2 q) { return Circle(q, c, 50); }, Color::Hex(0x8E5BD6));
  const uint32_t seg[8] = {0xE57373, 0xFFD54F, 0x4FC3F7, 0x81C784, 0xF06292, 0xFFB74D, 0x7986CB, 0x4DB6AC};
  p.Fill([&](vec2 q) { return Circle(q, c, 43); },
         [&](vec2 q) {
           // Adding pi moves the angle into 0 to 2 pi, which divides into eight wedges. A point
           // directly right of the centre has angle 0, becomes pi and picks seg[4]. An angle of
           // exactly 2 pi would give 8, and the & 7 wraps that to 0.
           float a = std::atan2(q.y - c.y, q.x - c.x) + float(M_PI);
           int i = int(a / (float(M_PI) / 4.0f)) & 7;
           return Color::Hex(seg[i]);
         });
  // The studs sit at multiples of 45 degrees, the same angles where the wedges meet, on the ring
  // of radius 50.
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * float(M_PI) / 4.0f;
    vec2 d(std::cos(a), std::sin(a));
    p.Fill([&](vec2 q) { return Circle(q, c + d * 50.0f, 3); }, Color::Hex(0xFFF3C4));
  }
  p.LitShape([&](vec2 q) { return Circle(q, c, 11); }, kGold, 3, 55, 77);
  // Painted last so that it overlaps the rim. Its tip at y = 22 ends beside the top of the wedges,
  // at 66 - 43 = 23.
  std::vector<vec2> pointer = {{52, 2}, {76, 2}, {64, 22}};
  p.LitShape([&](vec2 q) { return Polygon(q, pointer) - 2.0f; }, Color::Hex(0xE53935), 4, 2, 22);
}

void IconGear(Painter& p) {
  const Color grey = Color::Hex(0x9AA4B8);
  vec2 c(64, 64);
  auto shape = [&](vec2 q) {
    float d = Circle(q, c, 40);
    for (int i = 0; i < 8; ++i) {
      float a = float(i) * float(M_PI) / 4.0f;
      // Turning the point back by each angle lets a single upright tooth serve for all eight. A
      // tooth reaches from 32 to 56 pixels off the centre, so it overlaps the disc of radius 40
      // and leaves no gap.
      vec2 r = Rotate(q, c, -a);
      d = std::min(d, RoundBox(r, c + vec2(0, -44), vec2(10, 12), 3));
    }
    // The hole is cut after all the teeth are joined; cutting it from the disc alone would work
    // only while no tooth reaches inside radius 17.
    return std::max(d, -Circle(q, c, 17));
  };
  p.LitShape(shape, grey, kIconStroke, kT, kB);
}

void IconLock(Painter& p) {
  const Color body = Color::Hex(0xFFC83D);
  const Color steel = Color::Hex(0xB0B8C8);
  auto shackle = [&](vec2 q) {
    float ring = std::fabs(Circle(q, vec2(64, 48), 28)) - 8.0f;
    // Above y = 48 the shackle is half of a ring of radius 28; below it, two straight legs
    // continue at x = 64 - 28 = 36 and 64 + 28 = 92. Their radius of 8 equals half the ring's
    // thickness, so the parts join without a step.
    float top = q.y <= 48 ? ring : std::min(Segment(q, vec2(36, 48), vec2(36, 70), 8), Segment(q, vec2(92, 48), vec2(92, 70), 8));
    return top;
  };
  p.LitShape(shackle, steel, kIconStroke, 12, 70);
  // The body starts at y = 48 and is painted over the legs, hiding their rounded ends.
  p.LitShape([&](vec2 q) { return RoundBox(q, vec2(64, 84), vec2(48, 36), 10); }, body, kIconStroke, 48, 120);
  p.Fill([&](vec2 q) { return std::min(Circle(q, vec2(64, 78), 9), RoundBox(q, vec2(64, 92), vec2(4, 12), 2)); },
         body.Scaled(0.45f));
}

void IconHand(Painter& p) {
  const Color skin = Color::Hex(0xFFD2A6);
  const Color rim = Color::Hex(0x9C5B2E);
  // Palm, fingers and thumb are joined into one shape before painting, so the stroke follows the
  // outside of the whole hand and not each part.
  auto shape = [&](vec2 q) {
    float d = RoundBox(q, vec2(70, 90), vec2(34, 28), 16);            // palm
    d = std::min(d, Segment(q, vec2(52, 16), vec2(52, 78), 13));      // pointing finger
    d = std::min(d, Segment(q, vec2(76, 62), vec2(76, 74), 12));      // folded fingers
    d = std::min(d, Segment(q, vec2(94, 66), vec2(94, 78), 11));
    d = std::min(d, Segment(q, vec2(108, 74), vec2(108, 86), 9));
    d = std::min(d, Segment(q, vec2(38, 100), vec2(24, 78), 10.5f));  // thumb
    return d;
  };
  p.LitShape(shape, skin, rim, kIconStroke, kT, kB);
  // The creases lie halfway between neighbouring folded fingers: (76 + 94) / 2 = 85 and (94 + 108)
  // / 2 = 101. Move them if the fingers move.
  for (float x : {85.0f, 101.0f})
    p.Fill([&](vec2 q) { return Segment(q, vec2(x, 68), vec2(x, 80), 1.5f); }, rim, 0.6f);
  p.Fill([&](vec2 q) { return RoundBox(q, vec2(52, 19), vec2(6, 5), 4); }, Color(1, 1, 1, 0.55f));
}

void IconPlayBadge(Painter& p) {
  const Color orange = Color::Hex(0xF08C00);
  p.LitShape([&](vec2 q) { return RoundBox(q, vec2(64, 64), vec2(52, 42), 16); }, Color::White(),
             orange.Scaled(0.7f), kIconStroke, 22, 106);
  std::vector<vec2> tri = {{50, 40}, {50, 88}, {90, 64}};
  // Growing the triangle by 4 pixels also rounds its corners.
  p.Fill([&](vec2 q) { return Polygon(q, tri) - 4.0f; }, orange);
}

void IconClose(Painter& p) {
  const Color red = Color::Hex(0xE53935);
  vec2 c(64, 64);
  p.LitShape([&](vec2 q) { return Circle(q, c, 54); }, red, kIconStroke, kT, kB);
  p.Fill([&](vec2 q) {
    return std::min(Segment(q, vec2(44, 44), vec2(84, 84), 8.5f), Segment(q, vec2(84, 44), vec2(44, 84), 8.5f));
  }, Color::White());
}

void IconCheck(Painter& p) {
  const Color green = Color::Hex(0x43C04A);
  vec2 c(64, 64);
  p.LitShape([&](vec2 q) { return Circle(q, c, 54); }, green, kIconStroke, kT, kB);
  p.Fill([&](vec2 q) {
    // Both strokes share the point (56, 84), so their round ends merge into a smooth corner.
    return std::min(Segment(q, vec2(38, 66), vec2(56, 84), 8.5f), Segment(q, vec2(56, 84), vec2(92, 46), 8.5f));
  }, Color::White());
}

void IconArrow(Painter& p) {
  std::vector<vec2> arrow = {{14, 50}, {66, 50}, {66, 24}, {114, 64}, {66, 104}, {66, 78}, {14, 78}};
  // Uses a dark rim colour of its own, since the body is white. The lit range 24 to 104 is the
  // height of the arrow head.
  p.LitShape([&](vec2 q) { return Polygon(q, arrow) - 3.0f; }, Color::White(), kInk, kIconStroke, 24, 104);
}

void PillButton(Image& img, Color top, Color bottom) {
  Painter p(img);
  float W = float(img.width), H = float(img.height);
  // For the 160x120 buttons this gives 56. The lip then spans y from 6 to 118 and the face from 2
  // to 112, so 6 pixels of the darker colour stay visible along the bottom.
  float r = (H - 8) / 2;
  // Darker bottom edge (the pressed-looking lip), then the gradient face above it.
  p.Fill([&](vec2 q) { return RoundBox(q, vec2(W / 2, H / 2 + 2), vec2(W / 2 - 2, H / 2 - 4), r); },
         bottom.Scaled(0.7f));
  p.Fill([&](vec2 q) { return RoundBox(q, vec2(W / 2, H / 2 - 3), vec2(W / 2 - 2, H / 2 - 5), r); },
         VerticalPaint(top, bottom, 4, H - 12));
  p.Fill([&](vec2 q) { return RoundBox(q, vec2(W / 2, H * 0.3f), vec2(W / 2 - r * 0.6f, H * 0.12f), H * 0.12f); },
         Color(1, 1, 1, 0.22f));
}
}  // namespace

// The twelve colours repeat: 1 and 13 both give the first entry, 12 the last. Numbers below 1 are
// treated as 1.
Color CubeColor(int number) {
  int i = ((std::max(number, 1) - 1) % 12 + 12) % 12;
  return Color::Hex(kCubeColors[i]);
}

// Colours start again at 13, so the gold edge is what sets 13 apart from 1 besides the label.
bool CubeHasGoldEdge(int number) { return number >= 13; }

// Formats 2^number with a unit for each ten powers of two: 9 gives "512", 10 gives "1K" and 13
// gives 2^3 with K, "8K". The unit stops at E, so beyond 69 the digits grow instead. The shift
// needs rest below 64, which limits number to 123.
std::string CubeLabel(int number) {
  if (number < 1) return "?";
  static const char* kUnits[] = {"", "K", "M", "B", "T", "P", "E"};
  int unit = std::min(number / 10, 6);
  int rest = number - unit * 10;
  unsigned long long v = 1ull << rest;
  return std::to_string(v) + kUnits[unit];
}

bool Cubes(std::string_view sprite, Image& out, SpriteBorder& border) {
  border = {};
  if (sprite == "Card") {
    out = Image(256, 256);
    CardFace(out);
    return true;
  }
  if (sprite == "Fragment") {
    // A skin fragment on the lane: a violet tile with a gold star, the star the skins are
    // bought with, so a player sees at once that it is worth driving a cube into.
    out = Image(256, 256);
    Painter p(out);
    const vec2 c(128, 128);
    p.Fill([&](vec2 q) { return RoundBox(q, c, vec2(128), 40); },
           VerticalPaint(Color::Hex(0x9575CD), Color::Hex(0x5E35B1), 0, 256));
    p.Fill([&](vec2 q) { return std::fabs(RoundBox(q, c, vec2(104), 26)) - 5.0f; }, Color::Hex(0xFFD54F, 0.85f));
    std::vector<vec2> star = StarPoints(c + vec2(0, 6), 78, 34);
    p.Fill([&](vec2 q) { return Polygon(q, star) - 9.0f; }, Color::Hex(0x4527A0));
    p.Fill([&](vec2 q) { return Polygon(q, star); }, VerticalPaint(Color::Hex(0xFFE57F), Color::Hex(0xFFB300), 40, 220));
    return true;
  }
  // substr(0, 4) on a shorter name just returns what is there, so short names fail the comparison
  // without throwing.
  if (sprite.substr(0, 4) != "Cube") return false;
  std::string_view digits = sprite.substr(4);
  int n = 0;
  auto res = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The whole remainder has to be a number: "Cube", "Cube12x" and values too large for int are all
  // rejected, and Find then falls back to the placeholder. "Cube-3" does parse and gets the card
  // face.
  if (res.ec != std::errc() || res.ptr != digits.data() + digits.size() || digits.empty()) return false;
  out = Image(256, 256);
  // Capping at 69 keeps the label at three digits, "512E" at most. Higher numbers are accepted and
  // draw the same face as 69.
  if (n <= 0) CardFace(out);
  else CubeFace(out, std::min(n, 69));
  return true;
}

bool Icons(std::string_view sprite, Image& out, SpriteBorder& border) {
  using Fn = void (*)(Painter&);
  // A new icon needs a drawing function and a row here. Names are compared exactly, including
  // case.
  static const std::pair<std::string_view, Fn> kIcons[] = {
      {"Coin", IconCoin},   {"Gem", IconGem},         {"Dollar", IconDollar},     {"GiftCard", IconGiftCard},
      {"Star", IconStar},   {"Ticket", IconTicket},   {"ScratchCard", IconScratchCard},
      {"PrizeBox", IconPrizeBox}, {"Wheel", IconWheel}, {"Gear", IconGear},   {"Lock", IconLock},
      {"Hand", IconHand},   {"PlayBadge", IconPlayBadge}, {"Close", IconClose}, {"Check", IconCheck},
      {"Arrow", IconArrow},
  };
  border = {};
  for (const auto& [name, fn] : kIcons)
    if (name == sprite) {
      // The image must have its size before the Painter is created, because the drawing functions
      // paint straight into it.
      out = Image(int(kI), int(kI));
      Painter p(out);
      fn(p);
      return true;
    }
  return false;
}

// Unlike Cubes and Icons, border is not reset here. Circle and CardBack leave the caller's value
// as it is, and Find passes in a zero border.
bool Ui(std::string_view sprite, Image& out, SpriteBorder& border) {
  if (sprite == "Panel") {
    out = Image(160, 160);
    Painter(out).Fill([](vec2 q) { return RoundBox(q, vec2(80, 80), vec2(80, 80), 48); }, Color::White());
    // Borders have to cover the corner radius so that the curves are not stretched: 56 against a
    // radius of 48 leaves a 48 pixel middle. RoundRect uses 28 against 24 for the same reason.
    border = {56, 56, 56, 56};
    return true;
  }
  if (sprite == "RoundRect") {
    out = Image(64, 64);
    Painter(out).Fill([](vec2 q) { return RoundBox(q, vec2(32, 32), vec2(32, 32), 24); }, Color::White());
    border = {28, 28, 28, 28};
    return true;
  }
  if (sprite == "ButtonGreen" || sprite == "ButtonOrange" || sprite == "ButtonGrey") {
    out = Image(160, 120);
    if (sprite == "ButtonGreen") PillButton(out, Color::Hex(0x43C04A), Color::Hex(0x2E9E36));
    else if (sprite == "ButtonOrange") PillButton(out, Color::Hex(0xFFB020), Color::Hex(0xF08C00));
    else PillButton(out, Color::Hex(0xB8BDC9), Color::Hex(0x8E95A6));
    // The rounded ends reach 2 + 56 = 58 pixels in from each side, so 60 keeps them whole and
    // leaves 40 pixels in the middle to stretch.
    border = {60, 40, 60, 40};
    return true;
  }
  if (sprite == "BarBack") {
    out = Image(64, 40);
    Painter p(out);
    p.Fill([](vec2 q) { return RoundBox(q, vec2(32, 20), vec2(32, 20), 20); }, Color::Hex(0x1E2550, 0.85f));
    p.Fill([](vec2 q) { return RoundBox(q, vec2(32, 21), vec2(29, 16), 16); }, Color::Hex(0x0F1433, 0.6f));
    border = {20, 20, 20, 20};
    return true;
  }
  if (sprite == "BarFill") {
    out = Image(64, 40);
    Painter p(out);
    // The fill is inset by 3 pixels at the sides and 4 at top and bottom, so the track shows
    // around it when both are drawn in the same rectangle.
    p.Fill([](vec2 q) { return RoundBox(q, vec2(32, 20), vec2(29, 16), 16); },
           VerticalPaint(Color::Hex(0x7CE07F), Color::Hex(0x2E9E36), 4, 36));
    p.Fill([](vec2 q) { return RoundBox(q, vec2(32, 12), vec2(22, 4), 4); }, Color(1, 1, 1, 0.35f));
    border = {20, 20, 20, 20};
    return true;
  }
  if (sprite == "CardBack") {
    // A face-down reward card, drawn at the card's own shape (250 x 340): violet with a gold
    // inner line and a big question mark, so it reads as "pick me" rather than an empty slot.
    out = Image(200, 272);
    // 200 / 250 and 272 / 340 are both 0.8, so the picture scales to the card without distortion.
    Painter p(out);
    const vec2 c(100, 136);
    p.Fill([&](vec2 q) { return RoundBox(q, c, vec2(100, 136), 26); },
           VerticalPaint(Color::Hex(0x7B5CE0), Color::Hex(0x4A2F9E), 0, 272));
    p.Fill([&](vec2 q) { return std::fabs(RoundBox(q, c, vec2(84, 120), 16)) - 3.0f; }, Color::Hex(0xFFD54F, 0.9f));
    p.Fill([&](vec2 q) { return Circle(q, c, 58); }, Color(1, 1, 1, 0.12f));
    StampText(p, "?", c, 120, 110, Color::White(), Color::Hex(0x2E1C6B), 0.06f);
    return true;
  }
  if (sprite == "Circle") {
    out = Image(64, 64);
    Painter(out).Fill([](vec2 q) { return Circle(q, vec2(32, 32), 32); }, Color::White());
    return true;
  }
  if (sprite == "White") {
    out = Image(16, 16);
    out.Fill(Color::White());
    border = {4, 4, 4, 4};
    return true;
  }
  return false;
}

// A checkerboard of 8 pixel squares: (0, 0) is magenta and (8, 0) is dark. It uses neither fonts
// nor Painter, and it has to stay non-empty and smaller than a page, since the atlas service falls
// back to it when other sprites fail.
Image Placeholder() {
  Image img(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      uint8_t* p = img.At(x, y);
      bool m = ((x / 8) + (y / 8)) % 2 == 0;
      p[0] = m ? 255 : 40;
      p[1] = 0;
      p[2] = m ? 255 : 40;
      p[3] = 255;
    }
  return img;
}

}  // namespace engine::spritegen
