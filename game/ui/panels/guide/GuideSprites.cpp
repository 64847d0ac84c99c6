/*
 * Draws the tutorial sprites from distance functions, which are negative inside a shape. Register
 * hands Generate to the atlas service, and Generate picks the drawing by sprite name, returning
 * false for an unknown one.
 */
#include "game/ui/panels/guide/GuideSprites.h"

#include <cmath>

#include "engine/render/Painter.h"

namespace {
using engine::Color;
using engine::Image;
using glm::vec2;
namespace paint = engine::paint;

void Hand(Image& out) {
  out = Image(128, 128);
  paint::Painter p(out);
  // The icon hand's outline turned so the finger points up-left, white with a dark rim.
  const vec2 pivot(64, 64);
  const float turn = -0.6f;
  auto shape = [&](vec2 q) {
    // Turning the sample point by -turn makes the drawn hand appear turned by turn, so the parts
    // below can be laid out upright.
    q = paint::Rotate(q, pivot, -turn);
    float d = paint::RoundBox(q, vec2(70, 90), vec2(30, 26), 14);
    // Taking the smallest distance merges the parts into one outline, so shadow and rim follow the
    // whole hand.
    d = std::min(d, paint::Segment(q, vec2(54, 24), vec2(54, 80), 12));
    d = std::min(d, paint::Segment(q, vec2(76, 64), vec2(76, 74), 11));
    d = std::min(d, paint::Segment(q, vec2(92, 68), vec2(92, 78), 10));
    d = std::min(d, paint::Segment(q, vec2(104, 74), vec2(104, 86), 8));
    d = std::min(d, paint::Segment(q, vec2(40, 98), vec2(28, 80), 9.5f));
    return d;
  };
  p.Shadow(shape, Color(0, 0, 0, 0.35f), 6.0f);
  p.LitShape(shape, Color::White(), Color::Hex(0x333A56), paint::kIconStroke, 16, 112);
}

void Ring(Image& out) {
  out = Image(128, 128);
  paint::Painter p(out);
  const vec2 c(64, 64);
  // The absolute distance to a radius of 56, less 5, fills the band from 51 to 61. The fainter one
  // below covers 46 to 50.
  p.Fill([&](vec2 q) { return std::fabs(paint::Circle(q, c, 56)) - 5.0f; }, Color::White());
  p.Fill([&](vec2 q) { return std::fabs(paint::Circle(q, c, 48)) - 2.0f; }, Color(1, 1, 1, 0.5f));
}
}  // namespace

void GuideSprites::Register(engine::SpriteAtlasService& atlases) {
  if (!atlases.HasAtlas(kAtlas)) atlases.RegisterAtlas(kAtlas, &GuideSprites::Generate);
}

bool GuideSprites::Generate(std::string_view sprite, Image& out, engine::SpriteBorder& border) {
  border = {};
  if (sprite == "Hand") {
    Hand(out);
    return true;
  }
  if (sprite == "Ring") {
    Ring(out);
    return true;
  }
  return false;
}
