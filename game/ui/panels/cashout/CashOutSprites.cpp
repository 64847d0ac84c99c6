#include "game/ui/panels/cashout/CashOutSprites.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/render/Painter.h"

namespace {
using engine::Color;
using engine::Image;
using glm::vec2;
namespace paint = engine::paint;

enum class Symbol { Wallet, Card, Bank };

struct Method {
  uint32_t color;
  Symbol symbol;
};
constexpr Method kBadges[CashOutSprites::kMethods] = {
    {0x1E88E5, Symbol::Wallet}, {0x8E24AA, Symbol::Card}, {0x00897B, Symbol::Bank}, {0xF4511E, Symbol::Wallet},
    {0x43A047, Symbol::Card},   {0x3949AB, Symbol::Bank}, {0xD81B60, Symbol::Wallet},
};

void Badge(Image& out, const Method& m) {
  out = Image(128, 128);
  paint::Painter p(out);
  const vec2 c(64, 64);
  const Color base = Color::Hex(m.color);
  p.LitShape([&](vec2 q) { return paint::Circle(q, c, 58); }, base, paint::kIconStroke, 8, 120);
  const Color white = Color::White();
  const Color ink = base.Scaled(0.7f);
  switch (m.symbol) {
    case Symbol::Wallet:
      p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(62, 70), vec2(32, 24), 7); }, white);
      p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(58, 44), vec2(24, 6), 4); }, white, 0.85f);
      p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(86, 70), vec2(12, 9), 4); }, ink);
      p.Fill([&](vec2 q) { return paint::Circle(q, vec2(86, 70), 3.5f); }, white);
      break;
    case Symbol::Card:
      p.Fill([&](vec2 q) { return paint::RoundBox(q, c, vec2(36, 24), 6); }, white);
      p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(64, 54), vec2(36, 5), 0); }, ink);
      p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(44, 74), vec2(9, 6), 2); }, ink, 0.8f);
      p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(78, 76), vec2(14, 2.5f), 1); }, ink, 0.6f);
      break;
    case Symbol::Bank: {
      const std::vector<vec2> roof = {{64, 28}, {100, 48}, {28, 48}};
      p.Fill([&](vec2 q) { return paint::Polygon(q, roof); }, white);
      for (float x : {40.0f, 58.0f, 76.0f, 92.0f})
        p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(x - 2.0f, 70), vec2(5, 16), 1.5f); }, white);
      p.Fill([&](vec2 q) { return paint::RoundBox(q, vec2(64, 92), vec2(38, 5), 2); }, white);
      break;
    }
  }
}
}  // namespace

void CashOutSprites::Register(engine::SpriteAtlasService& atlases) {
  if (!atlases.HasAtlas(kAtlas)) atlases.RegisterAtlas(kAtlas, &CashOutSprites::Generate);
}

bool CashOutSprites::Generate(std::string_view sprite, Image& out, engine::SpriteBorder& border) {
  border = {};
  constexpr std::string_view prefix = "Method";
  if (sprite.size() != prefix.size() + 1 || sprite.substr(0, prefix.size()) != prefix) return false;
  const int i = sprite.back() - '0';
  if (i < 0 || i >= kMethods) return false;
  Badge(out, kBadges[i]);
  return true;
}
