#pragma once
// The generated pictures of the exchange and redeem windows. Nothing here copies a game's logo or
// art: a game is a coloured round badge with its initial, a skin a card in its game's colour with
// its position in the set.
//   "Redeem/Head_<Game>"       the game's badge (tabs, award choice)
//   "Redeem/BG_<Game>"         a soft band in the game's colour behind a tab's list
//   "Redeem/Coin_<Game>"       a package of that game's currency: a stack of coins in its colour
//   ConstData.SkinAtlas:       "<Game>_<n>" skin n of the game (the card shows n + 1);
//                              "BG_B" "BG_A" "BG_S" the card backs of the three grades
//   ConstData.SkinLevelAtlas:  "Level_B" "Level_A" "Level_S" the grade badges
//   "PaypalIcon/icon_x_<n>"    n = 1..18, the cash-out showcase's payment cards (no brand)
// <Game> is the AwardType enumeration name (FreeFire, Roblox, ...).
#include <string>
#include <string_view>

#include "engine/render/Color.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteAtlas.h"

struct RedeemSprites {
  static constexpr const char* kAtlas = "Redeem";
  static constexpr const char* kSkinAtlas = "UI/Atlas/SkinAtlas";
  static constexpr const char* kLevelAtlas = "UI/Atlas/SkinLevelAtlas";
  static constexpr const char* kCardIconAtlas = "PaypalIcon";
  static constexpr int kCardIcons = 18;

  // Registers the atlases; the skin atlases under the names the constant data gives (or the
  // shipped names when it is not loaded).
  static void Register(engine::SpriteAtlasService& atlases);
  // The colour of a game (the badge, its skins, its tab).
  static engine::Color GameColor(int type);
  static std::string Head(int type) { return std::string(kAtlas) + "/Head_" + Game(type); }
  static std::string Background(int type) { return std::string(kAtlas) + "/BG_" + Game(type); }
  static std::string Coin(int type) { return std::string(kAtlas) + "/Coin_" + Game(type); }
  static std::string Game(int type);

  static bool Generate(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border);
  static bool GenerateSkin(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border);
  static bool GenerateLevel(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border);
  static bool GenerateCardIcon(std::string_view sprite, engine::Image& out, engine::SpriteBorder& border);
};
