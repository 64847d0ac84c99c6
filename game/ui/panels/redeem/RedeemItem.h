#pragma once
// What one redeem chain is about: a skin of one of the player's skin sets, or a currency package
// of a game (its row in the base table). Each window of the chain keeps a copy and looks the live
// records up again when it acts, so nothing dangles when a list changes underneath it.
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "game/config/BaseConfig.h"

class PlayerCashData;
class SkinNeedData;

struct RedeemItem {
  bool isSkin = true;
  int type = 0;            // the game (AwardType)
  std::string skinName;    // a skin: its AwardName
  int skinIndex = 0;       // a skin: its position in the set
  CoinData package;        // a package: its table row
  int packageIndex = 0;    // a package: its position in the game's list

  static RedeemItem Skin(const SkinNeedData& skin);
  static RedeemItem Package(int type, const CoinData& package, int index);
  // The driver's opening arguments: ["skin", type, index] or ["coin", type, packageIndex].
  static std::optional<RedeemItem> FromArgs(const nlohmann::json& args);

  // The player's skin entry (nullptr for a package or when the set is gone).
  SkinNeedData* FindSkin() const;
  // The skin table's row (nullptr for a package).
  const SkinData* SkinRow() const;
  // Lucky stars the redemption costs (0 when the table has no row).
  int Stars() const;
  // What the player has towards it (fragments, or coins / gems) and what it needs.
  double Have() const;
  int Need() const;
  // Whether the player has already filed this request.
  bool Filed() const;
  // Charges the stars and files the request in one store transaction.
  bool Redeem() const;
  // The game's shown name, from the language table.
  std::string GameName() const;
  // The skin's shown name: the game's name and its position ("Free Fire skin #2").
  std::string SkinTitle() const;
};

// Shared helpers of the chain's windows.
namespace Redeem {
// The language-table key of a game's shown name, for all eight games.
const char* GameNameKey(int type);
std::string GameName(int type);
// Fills "{0}" and "{1}" of a language-table text.
std::string Format(const std::string& text, const std::string& a0, const std::string& a1 = "");
// Progress of have out of need for a slider: 0 when need is not above 0.
float Ratio(double have, double need);
void Toast(const std::string& key);
// The saved account details of a game, or nullptr; looking adds nothing.
const PlayerCashData* SavedDetails(int type);
}  // namespace Redeem
