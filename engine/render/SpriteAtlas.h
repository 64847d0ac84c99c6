#pragma once
// Named sprite atlases whose sprites are pictures drawn by code the first time they are asked
// for, then packed into shared RGBA texture pages. CPU only: sprites are generated and packed
// without a GPU; the renderer uploads pages when it draws. Sprites are never regenerated.
//
// Sprites are addressed by (atlas name, sprite name), case-sensitive. Built-in catalogue:
//   "Cubes": "Cube<n>"  face of cube number n (value 2^n in the short format: 2, 4, ... 512, 1K,
//                       ... 1M ...), colour of the number, gold edge from 13 on; n <= 0 is the
//                       card face (dark, white card symbol, rainbow edge). 256x256.
//            "Card"     the card face.
//   "Icons": "Coin" "Gem" "Dollar" "GiftCard" "Star" "Ticket" "ScratchCard" "PrizeBox" "Wheel"
//            "Gear" "Lock" "Hand" "PlayBadge" "Close" "Check" "Arrow" (points right). 128x128.
//   "UI":    "Panel"         white rounded rect, radius 48, 9-slice borders 56
//            "ButtonGreen" "ButtonOrange" "ButtonGrey"  pill buttons, gradient, darker bottom
//                            edge; 9-slice borders 60 left/right
//            "BarBack" "BarFill"  progress bar track and fill, 9-slice
//            "Circle"        white disc 64x64;  "White"  plain white 16x16, sliced 4
//            "RoundRect"     white rounded rect radius 24, 9-slice 28
// An unknown atlas or sprite gives a magenta placeholder (logged once as a warning).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Image.h"

namespace engine {

class TexturePages;

// 0 is "no sprite"; every handle Find returns is valid (placeholders included).
struct SpriteHandle {
  uint32_t id = 0;
  bool IsValid() const { return id != 0; }
  bool operator==(const SpriteHandle&) const = default;
};

// Nine-slice borders in the sprite's own pixels.
struct SpriteBorder {
  float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;
  bool IsZero() const { return left <= 0 && top <= 0 && right <= 0 && bottom <= 0; }
};

struct SpriteInfo {
  std::string atlas;
  std::string name;
  int width = 0, height = 0;  // native size in pixels
  SpriteBorder border;
  uint32_t page = 0;          // TexturePages id of the page it sits in
  glm::vec4 uv{0.0f};         // u0, v0 (top-left), u1, v1 (bottom-right) in the page
  bool placeholder = false;   // true for the magenta stand-in of an unknown name
};

// Draws one sprite into `out` (any size; the generator decides) and sets its nine-slice border.
// Returns false when the atlas has no sprite by that name.
using SpriteGenerator = std::function<bool(std::string_view sprite, Image& out, SpriteBorder& border)>;

class SpriteAtlasService {
 public:
  // Registers the built-in atlases ("Cubes", "Icons", "UI") over the given page store.
  explicit SpriteAtlasService(TexturePages& pages);
  ~SpriteAtlasService();
  SpriteAtlasService(const SpriteAtlasService&) = delete;
  SpriteAtlasService& operator=(const SpriteAtlasService&) = delete;

  // Adds or replaces an atlas. `mipmapped` pages suit 3D surfaces that are drawn small.
  void RegisterAtlas(std::string atlas, SpriteGenerator generator, bool mipmapped = false);
  bool HasAtlas(std::string_view atlas) const;

  // The sprite, generated and packed on first use; the placeholder for unknown names.
  SpriteHandle Find(std::string_view atlas, std::string_view sprite);
  // Info of a handle; the placeholder's info for an invalid one.
  const SpriteInfo& Get(SpriteHandle handle);

  // Sprites drawn by generators so far (placeholders not counted); tests use it to see caching.
  int GeneratedCount() const { return m_generated; }
  TexturePages& GetPages() { return m_pages; }

 private:
  struct Atlas;
  SpriteHandle Pack(const std::string& atlas, const std::string& name, Image&& image,
                    const SpriteBorder& border, bool mipmapped, bool placeholder);
  SpriteHandle Placeholder();

  TexturePages& m_pages;
  std::unordered_map<std::string, std::unique_ptr<Atlas>> m_atlases;
  std::unique_ptr<Atlas> m_misc;  // the placeholder's page
  std::unordered_map<std::string, SpriteHandle> m_byKey;  // "atlas\x1Fsprite"
  std::vector<SpriteInfo> m_sprites;                      // index = id - 1
  std::string m_keyScratch;
  SpriteHandle m_placeholder;
  int m_generated = 0;
};

// The process-wide atlases over DefaultTexturePages(), created on first use.
SpriteAtlasService& DefaultSpriteAtlases();

}  // namespace engine
