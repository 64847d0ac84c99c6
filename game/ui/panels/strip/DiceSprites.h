#pragma once
// The cube pictures of the game-over window and the next-cube strip, drawn from the cube faces of
// the "Cubes" atlas into one atlas of their own:
//   "3b_<n>"     the cube of number n as the game-over window shows it (n = 0, before the first
//                record, is a blank grey cube)
//   "Unlock<n>"  number n highlighted: full colour in a gold glow (the highest number reached)
//   "Lock<n>"    number n plain: muted colours, no glow (every other number of the strip)
// All pictures are 288x288 with the face in the same place, so the two strip forms swap cleanly.
#include <string>
#include <string_view>

#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

class DiceSprites {
 public:
  static constexpr const char* kAtlas = "Dice";
  static constexpr int kSize = 288;

  // Registers the atlas (replacing an earlier one of the name).
  static void Register(engine::SpriteAtlasService& atlases);
  // The generator behind the atlas; false for a name it does not draw.
  static bool Generate(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border);

  static std::string GameOverName(int number);  // "3b_<n>"
  static std::string UnlockName(int number);    // "Unlock<n>"
  static std::string LockName(int number);      // "Lock<n>"
};
