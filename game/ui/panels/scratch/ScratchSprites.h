#pragma once
// The cell pictures of the scratch card, drawn by code into the atlas "Scratch":
//   "Img_<i>"     the i-th amount of the table's first band: a bill on a disc in the i-th colour
//   "Img_Ticket"  a cash-out ticket on an orange disc
// 160x160, lit like the other icons.
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

class ScratchSprites {
 public:
  static constexpr const char* kAtlas = "Scratch";
  static constexpr int kSize = 160;

  static void Register(engine::SpriteAtlasService& atlases);
  static bool Generate(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border);
};
