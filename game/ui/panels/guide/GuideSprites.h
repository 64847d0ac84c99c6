#pragma once
// The tutorial's pictures, generated: "Guide/Hand" (a white pointing hand, fingertip at the top
// left, so it points up-left at what it sits below and right of) and "Guide/Ring" (a white ring
// that marks the highlighted spot).
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

struct GuideSprites {
  static constexpr const char* kAtlas = "Guide";
  static void Register(engine::SpriteAtlasService& atlases);
  static bool Generate(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border);
};
