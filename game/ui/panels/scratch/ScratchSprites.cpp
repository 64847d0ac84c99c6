/*
 * Draws the scratch card's cell pictures when the atlas asks for them by name. Register hands
 * Generate to the atlas service; Generate reads the colour out of the sprite name, and Badge
 * paints the disc and lays the icon over it with Composite.
 */
#include "game/ui/panels/scratch/ScratchSprites.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/render/Painter.h"
#include "engine/render/SpriteGen.h"

namespace {
using engine::Color;
using engine::Image;

// One colour per amount, apart enough to tell three alike at a glance.
const uint32_t kDiscColors[] = {0x4FC3F7, 0x81C784, 0xFFB74D, 0xE57373, 0xBA68C8, 0x4DB6AC, 0xF06292, 0x7986CB};

// Source-over of src onto dst with src's top-left at (x0, y0); both straight alpha.
void Composite(Image& dst, const Image& src, int x0, int y0) {
  for (int y = 0; y < src.height; ++y)
    for (int x = 0; x < src.width; ++x) {
      const int tx = x0 + x, ty = y0 + y;
      // Parts of src that fall outside dst are cut off.
      if (tx < 0 || ty < 0 || tx >= dst.width || ty >= dst.height) continue;
      const uint8_t* s = src.At(x, y);
      uint8_t* d = dst.At(tx, ty);
      const float sa = s[3] / 255.0f, da = d[3] / 255.0f;
      const float oa = sa + da * (1.0f - sa);
      // A fully transparent result has no colour, and the division by oa below would be by zero.
      // With sa 0.5 over an opaque pixel, oa is 1 and channels 200 and 100 mix to 150.
      if (oa <= 0.0f) continue;
      for (int c = 0; c < 3; ++c)
        d[c] = static_cast<uint8_t>(std::clamp(std::lround((s[c] * sa + d[c] * da * (1.0f - sa)) / oa), 0L, 255L));
      d[3] = static_cast<uint8_t>(std::lround(oa * 255.0f));
    }
}

void Badge(Image& out, Color base, std::string_view icon) {
  out = Image(ScratchSprites::kSize, ScratchSprites::kSize);
  engine::paint::Painter p(out);
  const glm::vec2 c(ScratchSprites::kSize * 0.5f);
  // A radius of 73.6 in a 160 picture leaves 6.4 pixels free on each side.
  const float r = ScratchSprites::kSize * 0.46f;
  p.LitShape([&](glm::vec2 q) { return engine::paint::Circle(q, c, r); }, base, engine::paint::kIconStroke,
             c.y - r, c.y + r);
  Image glyph;
  engine::SpriteBorder border;
  // If the icon cannot be generated, the plain disc is still a valid picture.
  if (engine::spritegen::Icons(icon, glyph, border) && !glyph.Empty())
    Composite(out, glyph, (out.width - glyph.width) / 2, (out.height - glyph.height) / 2);
}
}  // namespace

void ScratchSprites::Register(engine::SpriteAtlasService& atlases) { atlases.RegisterAtlas(kAtlas, &ScratchSprites::Generate); }

bool ScratchSprites::Generate(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border) {
  border = {};
  if (sprite == "Img_Ticket") {
    Badge(out, Color::Hex(0xFFB020), "Ticket");
    return true;
  }
  constexpr std::string_view prefix = "Img_";
  if (sprite.size() <= prefix.size() || sprite.substr(0, prefix.size()) != prefix) return false;
  const std::string_view digits = sprite.substr(prefix.size());
  int index = 0;
  const auto res = std::from_chars(digits.data(), digits.data() + digits.size(), index);
  // The number must fill the whole rest of the name, so "Img_3x", "Img_-1" and an overflowing
  // number are refused.
  if (res.ec != std::errc() || res.ptr != digits.data() + digits.size() || index < 0) return false;
  // Indices past the colour table start again: with eight colours, "Img_9" gets the colour of
  // "Img_1".
  Badge(out, Color::Hex(kDiscColors[index % std::size(kDiscColors)]), "Dollar");
  return true;
}
