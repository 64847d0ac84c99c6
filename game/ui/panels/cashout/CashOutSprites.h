#pragma once
// The cash-out window's generated pictures: "CashOut/Method<i>" (i = 0..6), the badge of payment
// method i: a coloured circle with a white wallet, card or bank symbol. They stand for kinds of
// payment, never for a real brand.
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

struct CashOutSprites {
  static constexpr const char* kAtlas = "CashOut";
  static constexpr int kMethods = 7;
  static void Register(engine::SpriteAtlasService& atlases);
  static bool Generate(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border);
};
