#pragma once
// The constant data the game ships beside its tables (assets/Config/AssetConfig/ConstData.asset).
#include <array>
#include <string>

#include "game/config/ConfigBinding.h"

struct ConstData {
  static constexpr const char* kAssetType = "ConstData";
  static const ConfigSchema<ConstData>& Bind();

  std::string grayUI;  // key of the material that greys out images
  std::array<float, 2> outLineTimeClimp{};
  std::array<float, 3> CoinDiaSkinBaseValue{};  // [0] scales the gem reward panel's amounts
  std::array<float, 4> StarWeight{};
  std::string SkinAtlas;       // atlas of skin pictures
  std::string SkinLevelAtlas;  // atlas of skin level badges
  int UserDistinction = 0;     // a player whose day count exceeds this is an old player
  std::array<float, 2> TadTime{};
  std::array<float, 2> NewTpTime{};
  std::array<float, 2> OldTpTime{};
};
