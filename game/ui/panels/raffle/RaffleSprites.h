#pragma once
// The raffle's prize pictures, drawn by code into the atlas "Raffle", 160x160, lit like the
// other icons: "Award_0" coins, "Award_1" dollars, "Award_2" to "Award_11" the physical prizes
// (speaker, earbuds, fitness band, smart watch, controller, tablet, headphones, console, coin
// bag, smartphone), each a pictogram on a purple disc.
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

class RaffleSprites {
 public:
  static constexpr const char* kAtlas = "Raffle";
  static constexpr int kSize = 160;
  static constexpr int kTypes = 12;

  static std::string AwardSprite(int awardType);
  static void Register(engine::SpriteAtlasService& atlases);
  static bool Generate(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border);
};
