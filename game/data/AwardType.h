#pragma once
// The other games whose skins and currency the player can redeem, numbered as stored
// (SkinData.AwardType, CashSkinData.AwardType, ...). The enumeration names are the picture
// names' prefixes ("Head_Roblox", "FreeFire_2").
#include <array>
#include <cstdint>
#include <string>

enum class AwardType : int32_t {
  FreeFire = 0,
  Roblox = 1,
  PubgMobile = 2,
  MobileLegends = 3,
  LeagueofLegends = 4,
  GenshinImpact = 5,
  CallOfDutyMobile = 6,
  LordsMobile = 7,
};

namespace AwardTypes {
constexpr int kCount = 8;
// Kept as spelt (docs/names.md): "LeagueofLegends" is the enumeration name pictures are named by.
constexpr std::array<const char*, kCount> kNames = {"FreeFire",        "Roblox",        "PubgMobile",
                                                     "MobileLegends",   "LeagueofLegends", "GenshinImpact",
                                                     "CallOfDutyMobile", "LordsMobile"};
inline bool IsValid(int32_t type) { return type >= 0 && type < kCount; }
// The enumeration name; "" for a number that is no game.
inline std::string Name(int32_t type) { return IsValid(type) ? kNames[static_cast<size_t>(type)] : ""; }
// The picture of skin `index` of a game: "<enumeration name>_<index>".
inline std::string SkinSprite(int32_t type, int32_t index) { return Name(type) + "_" + std::to_string(index); }
}  // namespace AwardTypes
