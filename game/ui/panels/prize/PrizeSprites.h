#pragma once
// The prize centre's pictures, drawn by code into the atlas "Prize":
//   "Prize_<type>"  the prize of that type (0..11): a pictogram in the shared icon look (phone
//                   case, power bank, speaker, earbuds, fitness band, watch, controller, tablet,
//                   headphones, console, coin bag, smartphone)
//   "Bubble"        a translucent gift-bubble sphere with a soft rim and a gloss spot
//   "Fragment"      the pink prize fragment the flying icons carry
// 160x160 except the 220x220 bubble.
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

class PrizeSprites {
 public:
  static constexpr const char* kAtlas = "Prize";
  static constexpr int kSize = 160;
  static constexpr int kBubbleSize = 220;
  static constexpr int kPrizeTypes = 12;

  static void Register(engine::SpriteAtlasService& atlases);
  static bool Generate(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border);
  // "Prize_<type>"; the coin bag's picture for a type out of range.
  static std::string PrizeSprite(int type);
};
