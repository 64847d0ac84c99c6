/*
 * Draws the cube pictures by name. Generate splits a sprite name into a prefix and a number, gets
 * the matching face from the Cubes generator, and lays it in the middle of a larger transparent
 * picture, either muted or on a glow where the strip needs it. The name functions at the end build
 * the strings that Generate reads, so the prefixes in both places have to stay equal.
 */
#include "game/ui/panels/strip/DiceSprites.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/SpriteGen.h"

namespace {
using engine::Color;
using engine::Image;
using glm::vec2;

constexpr int kFace = 256;                             // the "Cubes" face size
// (288 - 256) / 2 gives a margin of 16 pixels on each side of the face, which leaves room for the
// glow.
constexpr int kInset = (DiceSprites::kSize - kFace) / 2;

// Source-over of src onto dst with src's top-left at (x0, y0); both straight alpha.
void Composite(Image& dst, const Image& src, int x0, int y0) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      const int tx = x0 + x, ty = y0 + y;
      // Pixels that would land outside dst are skipped, so a source may hang over the edge.
      if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
      const uint8_t* s = src.At(x, y);
      uint8_t* d = dst.At(tx, ty);
      const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      // The colours are weighted by alpha and divided by the resulting alpha. A half-covering 200
      // over an opaque 100 gives oa = 1 and (100 + 50) / 1 = 150.
      const float oa = sa + da * (1.0f - sa);
      // Where both pixels are fully transparent there is no colour to mix, and the division below
      // would be by zero.
      if (oa <= 0.0f) continue;
      for (int c = 0; c < 3; ++c) {
        const float v = (s[c] * sa + d[c] * da * (1.0f - sa)) / oa;
        d[c] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
      d[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
    }
}

// The plain strip look: colours pulled halfway to grey and a little darker, so the one
// highlighted cube stands out.
void Mute(Image& img) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      uint8_t* p = img.At(x, y);
      // Taken before the loop overwrites the channels, so all three move towards the same grey.
      // Pure red (255, 0, 0) has lum 76.2 and becomes about (157, 31, 31). Alpha is left alone,
      // which keeps the cube's outline.
      const float lum = 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
      for (int c = 0; c < 3; ++c) {
        const float v = (p[c] + (lum - p[c]) * 0.45f) * 0.9f;
        p[c] = static_cast<uint8_t>(std::clamp(std::lround(v), 0L, 255L));
      }
    }
}

bool CubeFace(int number, Image& face) {
  engine::SpriteBorder border;
  // An empty picture counts as a failure too. The border is not needed, because the face is copied
  // whole.
  return engine::spritegen::Cubes("Cube" + std::to_string(number), face, border) && !face.Empty();
}

// Before the first record there is no cube to show: a blank grey cube.
void BlankCube(Image& out) {
  engine::paint::Painter p(out);
  const float S = static_cast<float>(kFace);
  const vec2 c(DiceSprites::kSize * 0.5f);
  const Color base = Color::Hex(0xA3A9BE);
  // The darker box fills the full face size and the lighter one drawn over it is smaller by 0.07
  // of the size, so a rim of about 18 pixels stays visible.
  p.Fill([&](vec2 q) { return engine::paint::RoundBox(q, c, vec2(S / 2), S * 0.14f); }, base.Scaled(0.78f));
  p.Fill([&](vec2 q) { return engine::paint::RoundBox(q, c, vec2(S / 2 - S * 0.07f), S * 0.1f); },
         engine::paint::VerticalPaint(base.Scaled(1.12f), base.Scaled(0.94f), kInset + S * 0.07f,
                                      kInset + S * 0.93f));
}

void Glow(Image& out) {
  engine::paint::Painter p(out);
  const vec2 c(DiceSprites::kSize * 0.5f);
  // 132 from the centre, 4 pixels beyond the face's edge at 128, so the outline shows around the
  // cube.
  const float half = kFace * 0.5f + 4.0f;
  auto box = [&](vec2 q) { return engine::paint::RoundBox(q, c, vec2(half), kFace * 0.16f); };
  p.Shadow(box, Color::Hex(0xFFD54F, 0.9f), 14.0f);
  // Taking the absolute distance and subtracting 5 turns the solid box into a ring 5 pixels to
  // either side of its edge.
  p.Fill([&](vec2 q) { return std::fabs(box(q)) - 5.0f; }, Color::Hex(0xFFE58A));
}

// "<prefix><n>" with n a plain non-negative decimal number.
bool ParseNumbered(std::string_view sprite, std::string_view prefix, int& number) {
  // A name that is just the prefix is refused, so digits below has at least one character and
  // front() is valid.
  if (sprite.size() <= prefix.size() || sprite.substr(0, prefix.size()) != prefix) return false;
  const std::string_view digits = sprite.substr(prefix.size());
  // from_chars would accept a leading minus, so "3b_-1" has to be stopped here.
  if (digits.front() < '0' || digits.front() > '9') return false;
  const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // The whole tail must be used up, which refuses "Lock5x"; a number too large for int fails
  // through ec.
  return res.ec == std::errc() && res.ptr == digits.data() + digits.size();
}
}  // namespace

void DiceSprites::Register(engine::SpriteAtlasService& atlases) { atlases.RegisterAtlas(kAtlas, &DiceSprites::Generate); }

bool DiceSprites::Generate(std::string_view sprite, Image& out, engine::SpriteBorder& border) {
  border = {};
  int n = 0;
  Image face;
  if (ParseNumbered(sprite, "3b_", n)) {
    out = Image(kSize, kSize);
    if (n == 0) {
      BlankCube(out);
      return true;
    }
    if (!CubeFace(n, face)) return false;
    Composite(out, face, kInset, kInset);
    return true;
  }
  // "Unlock7" does not begin with "Lock", so the two prefixes cannot be mistaken for each other.
  const bool unlock = ParseNumbered(sprite, "Unlock", n);
  if (!unlock && !ParseNumbered(sprite, "Lock", n)) return false;
  // Number 0 and below would be the card face, which is no number of the strip.
  if (n < 1 || !CubeFace(n, face)) return false;
  out = Image(kSize, kSize);
  // The glow goes onto the empty picture first so that the face covers its inner part. Mute
  // changes the face itself before it is copied in.
  if (unlock) {
    Glow(out);
  } else {
    Mute(face);
  }
  Composite(out, face, kInset, kInset);
  return true;
}

std::string DiceSprites::GameOverName(int number) { return "3b_" + std::to_string(number); }
std::string DiceSprites::UnlockName(int number) { return "Unlock" + std::to_string(number); }
std::string DiceSprites::LockName(int number) { return "Lock" + std::to_string(number); }
