/*
 * Draws the prize atlas in code. Generate takes a sprite name, sizes the output image and passes
 * it to the drawer for the bubble, the fragment or a numbered prize. The drawers build shapes as
 * distance functions, negative inside, and paint them back to front, so a later shape covers an
 * earlier one. PrizeSprite makes the names that Generate reads back, so both must keep the same
 * prefix and range.
 */
#include "game/ui/panels/prize/PrizeSprites.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/Painter.h"

namespace {
using engine::Color;
using engine::Image;
using engine::paint::Circle;
using engine::paint::Painter;
using engine::paint::RoundBox;
using engine::paint::Sdf;
using engine::paint::Segment;
using glm::vec2;

constexpr float kS = PrizeSprites::kSize;
const Color kPink = Color::Hex(0xE0457B);
const Color kDark = Color::Hex(0x2B2F45);
const Color kScreen = Color::Hex(0x7FD3F7);
const Color kGold = Color::Hex(0xFFC531);
const Color kSilver = Color::Hex(0xC9D1E0);

// The smaller distance wins, so a point inside either shape is inside the result. Both operands
// are captured by value, which lets a combined shape outlive the temporaries it was built from.
Sdf Union(Sdf a, Sdf b) {
  return [a, b](vec2 p) { return std::min(a(p), b(p)); };
}
// Negating b swaps its inside and outside, and the larger value wins: a point has to lie in a and
// outside b. The order of the arguments matters.
Sdf Minus(Sdf a, Sdf b) {
  return [a, b](vec2 p) { return std::max(a(p), -b(p)); };
}
Sdf Box(vec2 c, vec2 half, float r) {
  return [=](vec2 p) { return RoundBox(p, c, half, r); };
}
Sdf Disc(vec2 c, float r) {
  return [=](vec2 p) { return Circle(p, c, r); };
}
Sdf Line(vec2 a, vec2 b, float w) {
  return [=](vec2 p) { return Segment(p, a, b, w); };
}

// The last two arguments are image rows that frame the body. The phone case spans y 80 - 64 = 16
// to 80 + 64 = 144 and passes 14 and 146, so a body that is resized needs new values here too.
void Lit(Painter& p, const Sdf& shape, Color c, float top, float bottom) {
  p.LitShape(shape, c, engine::paint::kIconStroke, top, bottom);
}

// A flat inner part (a screen, a button) drawn over a lit body.
void Flat(Painter& p, const Sdf& shape, Color c) { p.Fill(shape, c); }

// Positions are offsets from the centre (80, 80), with y growing downwards. Offsets, half sizes
// and radii are fixed pixel numbers, so the pictures do not grow with kSize.
void DrawPrize(int type, Painter& p) {
  const vec2 c(kS * 0.5f);
  switch (type) {
    case 0: {  // phone case: a rounded shell with the camera cut-out
      // The cut-out is a real hole: nothing is painted there, so whatever lies behind the sprite
      // shows through.
      Lit(p, Minus(Box(c, {38, 64}, 16), Disc({c.x - 16, c.y - 42}, 10)), kPink, 14, 146);
      Flat(p, Disc({c.x + 10, c.y + 16}, 12), Color::Hex(0xFFFFFF, 0.55f));
      break;
    }
    case 1: {  // power bank: a block with a lightning bolt
      Lit(p, Box(c, {34, 58}, 12), Color::Hex(0x4F6FAE), 22, 138);
      p.Fill([c](vec2 q) {
        return engine::paint::Polygon(q, {{c.x + 6, c.y - 36}, {c.x - 18, c.y + 6}, {c.x - 2, c.y + 6},
                                          {c.x - 8, c.y + 36}, {c.x + 18, c.y - 6}, {c.x + 2, c.y - 6}});
      }, kGold);
      break;
    }
    case 2: {  // speaker: a cabinet with two cones
      Lit(p, Box(c, {42, 60}, 18), kDark, 20, 140);
      Flat(p, Disc({c.x, c.y + 22}, 24), Color::Hex(0x6C7391));
      Flat(p, Disc({c.x, c.y + 22}, 10), kDark);
      Flat(p, Disc({c.x, c.y - 30}, 12), Color::Hex(0x6C7391));
      break;
    }
    case 3: {  // earbuds: two buds with stems
      for (float side : {-1.0f, 1.0f}) {
        // The heads land at (50, 62) and (110, 62). Each stem runs 62 down and 6 outwards, to (44,
        // 124) and (116, 124), so the pair is mirrored about the centre line.
        const vec2 head(c.x + side * 30, c.y - 18);
        Lit(p, Union(Disc(head, 22), Line(head, {head.x + side * 6, head.y + 62}, 9)), Color::Hex(0xF4F6FB), 0, 150);
      }
      break;
    }
    case 4: {  // fitness band: a strap with a small screen
      Lit(p, Box(c, {22, 70}, 20), Color::Hex(0x43C04A), 8, 152);
      Lit(p, Box(c, {30, 38}, 12), kDark, 40, 120);
      Flat(p, Box(c, {20, 28}, 8), kScreen);
      break;
    }
    case 5: {  // smart watch: a round face on a strap
      Lit(p, Box(c, {24, 72}, 10), Color::Hex(0x8E6BD8), 6, 154);
      Lit(p, Disc(c, 44), kSilver, 36, 124);
      Flat(p, Disc(c, 32), kDark);
      Flat(p, Line(c, {c.x, c.y - 22}, 4), Color::Hex(0xFFFFFF));
      Flat(p, Line(c, {c.x + 16, c.y + 6}, 4), Color::Hex(0xFFFFFF));
      break;
    }
    case 6: {  // game controller: wide body, cross and buttons
      // Body and grips are joined before they are lit, so the stroke follows the common outline
      // instead of crossing the joins.
      Lit(p, Union(Box(c, {62, 32}, 28), Union(Disc({c.x - 44, c.y + 24}, 24), Disc({c.x + 44, c.y + 24}, 24))),
          Color::Hex(0x5B6275), 44, 136);
      Flat(p, Union(Box({c.x - 36, c.y}, {16, 5}, 2), Box({c.x - 36, c.y}, {5, 16}, 2)), Color::Hex(0xFFFFFF));
      Flat(p, Disc({c.x + 30, c.y + 8}, 7), kPink);
      Flat(p, Disc({c.x + 46, c.y - 8}, 7), kGold);
      break;
    }
    case 7: {  // tablet: a large frame with its screen
      Lit(p, Box(c, {60, 70}, 14), kDark, 10, 150);
      Flat(p, Box(c, {48, 56}, 6), kScreen);
      Flat(p, Disc({c.x, c.y + 63}, 4), Color::Hex(0x6C7391));
      break;
    }
    case 8: {  // headphones: a headband arc and two cups
      // Taking the absolute distance minus 9 turns the circle of radius 52 into a ring from 43 to
      // 61. The max with the second term keeps only the part above y 94, which leaves an arch.
      p.LitShape([c](vec2 q) { return std::max(std::abs(Circle(q, {c.x, c.y + 10}, 52)) - 9.0f, q.y - (c.y + 14)); },
                 kDark, engine::paint::kIconStroke, 40, 120);
      // Painted after the band because the cups, spanning y 76 to 136, hide its cut ends at y 94.
      for (float side : {-1.0f, 1.0f}) Lit(p, Box({c.x + side * 50, c.y + 26}, {18, 30}, 12), kPink, 60, 140);
      break;
    }
    case 9: {  // game console: a box with a disc slot and a light
      Lit(p, Box(c, {66, 44}, 12), Color::Hex(0xF4F6FB), 36, 124);
      Flat(p, Box({c.x, c.y - 10}, {44, 4}, 2), kDark);
      Flat(p, Disc({c.x + 44, c.y + 22}, 6), Color::Hex(0x43C04A));
      Flat(p, Box({c.x - 20, c.y + 22}, {26, 6}, 3), Color::Hex(0xB0B8CC));
      break;
    }
    case 10: {  // coin bag: a tied sack with a coin mark
      Lit(p, Union(Disc({c.x, c.y + 22}, 50), Box({c.x, c.y - 46}, {20, 14}, 8)), Color::Hex(0xD9A15A), 20, 150);
      Flat(p, Box({c.x, c.y - 30}, {24, 5}, 3), Color::Hex(0x8B5A2B));
      Lit(p, Disc({c.x, c.y + 24}, 24), kGold, 0, 48 + c.y);
      Flat(p, Box({c.x, c.y + 24}, {5, 14}, 2), Color::Hex(0xB7791F));
      break;
    }
    // Only type 11 gets here, since ParseType lets nothing outside 0..11 through. A new prize type
    // needs its own case, or it would be drawn as this one.
    default: {  // smartphone: a tall slab with a lit screen and a speaker slit
      Lit(p, Box(c, {40, 68}, 14), kDark, 12, 148);
      Flat(p, Box({c.x, c.y + 4}, {30, 52}, 6), kScreen);
      Flat(p, Box({c.x, c.y - 60}, {10, 2.5f}, 2), Color::Hex(0x6C7391));
      break;
    }
  }
}

void DrawBubble(Image& out) {
  const float s = static_cast<float>(PrizeSprites::kBubbleSize);
  out = Image(PrizeSprites::kBubbleSize, PrizeSprites::kBubbleSize);
  Painter p(out);
  const vec2 c(s * 0.5f);
  const float r = s * 0.47f;
  // A clear sphere: faint body, brighter at the rim, a gloss spot and a small glint.
  p.Fill([=](vec2 q) { return Circle(q, c, r); },
         [=](vec2 q) {
           // The clamp holds edge pixels just outside the radius at the full rim value. Cubing
           // keeps the middle faint: halfway out rim is 0.125 and alpha about 0.2, while at the
           // edge rim is 1 and alpha 0.64.
           const float d = std::min(1.0f, glm::length(q - c) / r);
           const float rim = std::pow(d, 3.0f);
           return Color(0.78f + 0.2f * rim, 0.9f, 1.0f, 0.14f + 0.5f * rim);
         });
  // The sample point is turned about the spot's own centre, which tilts the spot without moving
  // it. The corner radius equals the half height, so the box becomes a capsule.
  p.Fill([=](vec2 q) { return RoundBox(engine::paint::Rotate(q, {c.x - r * 0.42f, c.y - r * 0.46f}, 0.7f),
                                       {c.x - r * 0.42f, c.y - r * 0.46f}, {r * 0.28f, r * 0.12f}, r * 0.12f); },
         Color::Hex(0xFFFFFF, 0.75f));
  p.Fill([=](vec2 q) { return Circle(q, {c.x + r * 0.5f, c.y + r * 0.48f}, r * 0.06f); }, Color::Hex(0xFFFFFF, 0.55f));
}

void DrawFragment(Image& out) {
  out = Image(PrizeSprites::kSize, PrizeSprites::kSize);
  Painter p(out);
  const vec2 c(kS * 0.5f);
  // A jigsaw-like piece: the pink fragment a prize is collected from.
  const Sdf piece = Union(Box(c, {42, 42}, 10), Union(Disc({c.x + 42, c.y}, 16), Disc({c.x, c.y - 42}, 16)));
  // The notch is cut from the finished union, on the left edge. The tabs stick out to x 138 on the
  // right and y 22 at the top.
  Lit(p, Minus(piece, Disc({c.x - 42, c.y}, 14)), kPink, 16, 144);
}

// The whole text has to be a number in range: "3x" stops before the end, "12" is past the last
// type, "-1" is below zero, and a number too big for int sets an error code.
bool ParseType(std::string_view digits, int& type) {
  const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), type);
  return res.ec == std::errc() && res.ptr == digits.data() + digits.size() && type >= 0 &&
         type < PrizeSprites::kPrizeTypes;
}
}  // namespace

void PrizeSprites::Register(engine::SpriteAtlasService& atlases) {
  if (!atlases.HasAtlas(kAtlas)) atlases.RegisterAtlas(kAtlas, &PrizeSprites::Generate);
}

// The fallback means the result is a name Generate can draw whatever number comes in: -1 and 12
// both give "Prize_10".
std::string PrizeSprites::PrizeSprite(int type) {
  return "Prize_" + std::to_string(type >= 0 && type < kPrizeTypes ? type : 10);
}

bool PrizeSprites::Generate(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border) {
  // Reset before the name is examined, so the caller gets a default border even when the sprite is
  // unknown.
  border = {};
  if (sprite == "Bubble") {
    DrawBubble(out);
    return true;
  }
  if (sprite == "Fragment") {
    DrawFragment(out);
    return true;
  }
  constexpr std::string_view prefix = "Prize_";
  int type = 0;
  // The length test turns away a bare "Prize_" with no digits. An unknown name returns false
  // before the image is touched.
  if (sprite.size() <= prefix.size() || sprite.substr(0, prefix.size()) != prefix ||
      !ParseType(sprite.substr(prefix.size()), type))
    return false;
  out = Image(kSize, kSize);
  Painter p(out);
  DrawPrize(type, p);
  return true;
}
