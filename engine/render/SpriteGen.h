#pragma once
// The built-in generated pictures: cube faces, icons and UI shapes (see SpriteAtlas.h for names).
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

namespace engine::spritegen {

// Colour of cube number n (n >= 1): twelve colours, repeating.
Color CubeColor(int number);
// Whether cube number n has the gold edge (13 and up).
bool CubeHasGoldEdge(int number);
// 2^n in the cube's short format: 2, 4, ... 512, 1K, 2K, ... 512K, 1M, ... (n >= 1).
std::string CubeLabel(int number);

bool Cubes(std::string_view sprite, Image& out, SpriteBorder& border);
bool Icons(std::string_view sprite, Image& out, SpriteBorder& border);
bool Ui(std::string_view sprite, Image& out, SpriteBorder& border);

// A magenta-and-black checker marking a sprite nobody could draw.
Image Placeholder();

}  // namespace engine::spritegen
