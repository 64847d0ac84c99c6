/*
 * Draws the prize pictures pixel by pixel when the atlas asks for them. Register hands Generate to
 * the atlas service, which then supplies sprites by name; AwardSprite builds the names that
 * Generate parses back into a prize type. Generate paints a coloured disc, then lays either a
 * ready icon (types 0 and 1) over it through Composite or a drawn shape through Pictogram. The
 * shapes are distance functions, negative inside and positive outside, so min joins two of them
 * and max keeps their overlap.
 */
#include "game/ui/panels/raffle/RaffleSprites.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/SpriteGen.h"

namespace {
using engine::Color;
using engine::Image;
using engine::paint::Circle;
using engine::paint::Painter;
using engine::paint::RoundBox;
using engine::paint::Segment;
using glm::vec2;

constexpr float kS = engine::paint::kIconStroke;

// Lays src over dst with its corner at (x0, y0), both with colour not multiplied by alpha. Pixels
// that fall outside dst are dropped, so the offset may be negative.
void Composite(Image& dst, const Image& src, int x0, int y0) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      const int tx = x0 + x, ty = y0 + y;
      if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
      const uint8_t* s = src.At(x, y);
      uint8_t* d = dst.At(tx, ty);
      const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      // The share of dst that still shows is 1 - sa. A white source pixel with alpha 51 (0.2) over
      // an opaque 100 gives oa = 1 and 255 * 0.2 + 100 * 0.8 = 131.
      const float oa = sa + da * (1.0f - sa);
      // Two fully clear pixels would make the division by oa below a division by zero.
      if (oa <= 0.0f) continue;
      for (int c = 0; c < 3; ++c)
        d[c] = static_cast<uint8_t>(std::clamp(std::lround((s[c] * sa + d[c] * da * (1.0f - sa)) / oa), 0L, 255L));
      d[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
    }
}

// Each physical prize as a few lit shapes around the centre (80, 80).
void Pictogram(Painter& p, int type) {
  // Later shapes cover earlier ones, so each case goes from back to front. The centre is a fixed
  // (80, 80) and fits only a 160 pixel picture, while the disc in Generate follows kSize.
  const Color dark = Color::Hex(0x2E3350), light = Color::Hex(0xECEFF7), accent = Color::Hex(0x4FC3F7);
  const vec2 c(80, 80);
  switch (type) {
    case 2:  // speaker
      // RoundBox takes half sizes: 46 round row 80 spans rows 34 to 126, the same two numbers that
      // end the call.
      p.LitShape([&](vec2 q) { return RoundBox(q, c, vec2(34, 46), 12); }, dark, kS, 34, 126);
      p.Fill([&](vec2 q) { return Circle(q, c + vec2(0, 14), 20); }, light);
      p.Fill([&](vec2 q) { return Circle(q, c + vec2(0, 14), 9); }, dark);
      p.Fill([&](vec2 q) { return Circle(q, c + vec2(0, -26), 9); }, light);
      break;
    case 3:  // earbuds
      for (float s : {-1.0f, 1.0f}) {
        p.LitShape([&](vec2 q) { return Circle(q, c + vec2(s * 26, -14), 18); }, light, kS, 48, 80);
        p.LitShape([&](vec2 q) { return Segment(q, c + vec2(s * 30, -4), c + vec2(s * 30, 40), 7); }, light, kS, 70,
                   126);
      }
      break;
    case 4:  // fitness band
      // The absolute distance to a circle of radius 40, less 9, is a ring from radius 31 to 49.
      p.LitShape([&](vec2 q) { return std::fabs(Circle(q, c, 40)) - 9.0f; }, dark, kS, 30, 130);
      p.LitShape([&](vec2 q) { return RoundBox(q, c + vec2(0, -40), vec2(20, 13), 6); }, accent, kS, 20, 60);
      break;
    case 5:  // smart watch
      p.LitShape([&](vec2 q) { return RoundBox(q, c, vec2(16, 58), 6); }, dark, kS, 20, 140);
      p.LitShape([&](vec2 q) { return RoundBox(q, c, vec2(32, 34), 12); }, dark, kS, 46, 114);
      p.Fill([&](vec2 q) { return RoundBox(q, c, vec2(24, 26), 8); }, accent);
      break;
    case 6:  // controller
      p.LitShape([&](vec2 q) { return RoundBox(q, c + vec2(0, 4), vec2(54, 28), 24); }, dark, kS, 50, 112);
      p.Fill(
          [&](vec2 q) {
            // Two crossed bars joined by min make the direction pad.
            return std::min(RoundBox(q, c + vec2(-26, 4), vec2(12, 4), 2),
                            RoundBox(q, c + vec2(-26, 4), vec2(4, 12), 2));
          },
          light);
      p.Fill([&](vec2 q) { return std::min(Circle(q, c + vec2(24, -2), 6), Circle(q, c + vec2(36, 10), 6)); }, accent);
      break;
    case 7:  // tablet
      p.LitShape([&](vec2 q) { return RoundBox(q, c, vec2(46, 58), 10); }, dark, kS, 22, 138);
      p.Fill([&](vec2 q) { return RoundBox(q, c + vec2(0, -4), vec2(38, 46), 4); }, accent);
      break;
    case 8:  // headphones
      // The ring is cut by max to the part above row 90. The ear cups cover rows 78 to 126 and are
      // painted afterwards, so they hide the cut ends.
      p.LitShape([&](vec2 q) { return std::max(std::fabs(Circle(q, c + vec2(0, 6), 44)) - 7.0f, q.y - (c.y + 10)); },
                 dark, kS, 30, 90);
      for (float s : {-1.0f, 1.0f})
        p.LitShape([&](vec2 q) { return RoundBox(q, c + vec2(s * 42, 22), vec2(13, 24), 8); }, accent, kS, 80, 128);
      break;
    case 9:  // console
      p.LitShape([&](vec2 q) { return RoundBox(q, c + vec2(0, 10), vec2(58, 26), 8); }, light, kS, 56, 118);
      p.Fill([&](vec2 q) { return RoundBox(q, c + vec2(-20, 10), vec2(26, 4), 2); }, dark);
      p.Fill([&](vec2 q) { return Circle(q, c + vec2(34, 10), 6); }, accent);
      break;
    case 10:  // coin bag
      p.LitShape(
          [&](vec2 q) {
            // The bag starts at row 54 and the neck ends at row 58, so they overlap and are drawn
            // as one shape.
            return std::min(Circle(q, c + vec2(0, 16), 42), RoundBox(q, c + vec2(0, -34), vec2(16, 12), 5));
          },
          Color::Hex(0xC8A165), kS, 24, 130);
      p.Fill([&](vec2 q) { return Circle(q, c + vec2(0, 18), 18); }, Color::Hex(0xFFD54F));
      break;
    default:  // 11 smartphone, and any other physical prize
      p.LitShape([&](vec2 q) { return RoundBox(q, c, vec2(32, 58), 10); }, dark, kS, 22, 138);
      p.Fill([&](vec2 q) { return RoundBox(q, c + vec2(0, -4), vec2(25, 46), 4); }, accent);
      p.Fill([&](vec2 q) { return Circle(q, c + vec2(0, 50), 4); }, light);
      break;
  }
}
}  // namespace

std::string RaffleSprites::AwardSprite(int awardType) {
  // Clamping keeps the name within what Generate accepts: 15 becomes "Award_11" and -3 becomes
  // "Award_0".
  return "Award_" + std::to_string(std::clamp(awardType, 0, kTypes - 1));
}

void RaffleSprites::Register(engine::SpriteAtlasService& atlases) {
  // A second call leaves the registered atlas as it is.
  if (!atlases.HasAtlas(kAtlas)) atlases.RegisterAtlas(kAtlas, &RaffleSprites::Generate);
}

bool RaffleSprites::Generate(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border) {
  border = {};
  constexpr std::string_view prefix = "Award_";
  if (sprite.size() <= prefix.size() || sprite.substr(0, prefix.size()) != prefix) return false;
  const std::string_view digits = sprite.substr(prefix.size());
  int type = 0;
  const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), type);
  // The whole rest of the name must be a number in range: "Award_3x" and "Award_12" are refused,
  // and out is left untouched.
  if (res.ec != std::errc() || res.ptr != digits.data() + digits.size() || type < 0 || type >= kTypes) return false;
  out = Image(kSize, kSize);
  Painter p(out);
  const vec2 c(kSize * 0.5f);
  // The radius is 73.6 of the 80 available, which leaves a margin of 6.4 pixels round the disc.
  const float r = kSize * 0.46f;
  const Color disc = type == 0 ? Color::Hex(0xFFB020) : type == 1 ? Color::Hex(0x43C04A) : Color::Hex(0x8E44AD);
  p.LitShape([&](vec2 q) { return Circle(q, c, r); }, disc, kS, c.y - r, c.y + r);
  if (type <= 1) {
    Image glyph;
    engine::SpriteBorder b;
    // If the icon cannot be made, the plain disc is still a valid result and true is returned.
    if (engine::spritegen::Icons(type == 0 ? "Coin" : "Dollar", glyph, b) && !glyph.Empty())
      Composite(out, glyph, (out.width - glyph.width) / 2, (out.height - glyph.height) / 2);
  } else {
    Pictogram(p, type);
  }
  return true;
}
