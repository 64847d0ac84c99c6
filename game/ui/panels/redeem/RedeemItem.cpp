/*
 * Describes one redemption as a small copied value and answers questions about it from the
 * player's records and the base table at the time of each call. Skin and Package build the value,
 * FromArgs goes through those two, and the cost, progress and filing methods branch on isSkin. The
 * Redeem helpers fill texts, clamp progress and find saved account details. Player data must be
 * loaded before the methods that read it run.
 */
#include "game/ui/panels/redeem/RedeemItem.h"

#include <array>

#include "engine/scene/Log.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/AssetType.h"
#include "game/data/AwardType.h"
#include "game/data/MyUserData.h"
#include "game/ui/framework/LanguageManager.h"
#include "game/ui/framework/UIMgr.h"

namespace {
PlayerData& Data() { return *MyUserData::Instance().playerData; }
}  // namespace

RedeemItem RedeemItem::Skin(const SkinNeedData& skin) {
  RedeemItem item;
  item.isSkin = true;
  item.type = skin.AwardType.Value();
  item.skinName = skin.AwardName.Value();
  item.skinIndex = skin.Index.Value();
  return item;
}

RedeemItem RedeemItem::Package(int type, const CoinData& package, int index) {
  RedeemItem item;
  item.isSkin = false;
  item.type = type;
  item.package = package;
  item.packageIndex = index;
  return item;
}

std::optional<RedeemItem> RedeemItem::FromArgs(const nlohmann::json& args) {
  // The types are checked before get<int>, because the JSON library throws when a value has the
  // wrong kind.
  if (!args.is_array() || args.size() != 3 || !args[0].is_string() || !args[1].is_number_integer() ||
      !args[2].is_number_integer())
    return std::nullopt;
  const int type = args[1].get<int>(), index = args[2].get<int>();
  if (args[0] == "skin") {
    // index is compared with each skin's stored Index, not used as a list position, so the order
    // of the list does not matter.
    for (PlayerRecord::SkinData* set : Data().SkinDatas.ToList())
      if (set->AwardType.Value() == type)
        for (SkinNeedData* skin : set->NeedDatas.ToList())
          if (skin->Index.Value() == index) return Skin(*skin);
    return std::nullopt;
  }
  if (args[0] == "coin" && GameConfigMgr::BaseConfig) {
    // Here index is a position in AAA: with four packages, 0 to 3 are accepted and 4 falls through
    // to nullopt.
    const GameCoinData* packages = GameConfigMgr::BaseConfig->GetGameCoinData(type);
    if (packages && index >= 0 && index < static_cast<int>(packages->AAA.size()))
      return Package(type, packages->AAA[static_cast<size_t>(index)], index);
  }
  return std::nullopt;
}

SkinNeedData* RedeemItem::FindSkin() const {
  if (!isSkin) return nullptr;
  // Matches by game and award name; skinIndex plays no part. The result points at the live entry,
  // so use it at once and do not keep it.
  for (PlayerRecord::SkinData* set : Data().SkinDatas.ToList())
    if (set->AwardType.Value() == type)
      for (SkinNeedData* skin : set->NeedDatas.ToList())
        if (skin->AwardName.Value() == skinName) return skin;
  return nullptr;
}

const SkinData* RedeemItem::SkinRow() const {
  return isSkin && GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetSkinData(type, skinName) : nullptr;
}

int RedeemItem::Stars() const {
  if (!isSkin) return package.StarCount;
  const SkinData* row = SkinRow();
  return row ? row->StarCount : 0;
}

double RedeemItem::Have() const {
  if (isSkin) {
    const SkinNeedData* skin = FindSkin();
    return skin ? skin->Number.Value() : 0.0;
  }
  return package.CashType == static_cast<int>(AssetType::Dia) ? Data().DiaNum.Value() : Data().CoinNum.Value();
}

int RedeemItem::Need() const {
  if (!isSkin) return package.Fragmeng;
  const SkinData* row = SkinRow();
  return row ? row->Fragmeng : 0;
}

bool RedeemItem::Filed() const {
  MyUserData& user = MyUserData::Instance();
  if (!isSkin) return user.GetCashGameCoinData(type, package) != nullptr;
  const SkinNeedData* skin = FindSkin();
  return skin && user.GetCashSkinData(*skin) != nullptr;
}

bool RedeemItem::Redeem() const {
  MyUserData& user = MyUserData::Instance();
  if (!isSkin) return user.RedeemGameCoin(type, package, Stars());
  // A skin whose entry is gone gives false before RedeemSkin is reached.
  const SkinNeedData* skin = FindSkin();
  return skin && user.RedeemSkin(*skin, Stars());
}

std::string RedeemItem::GameName() const { return Redeem::GameName(type); }

std::string RedeemItem::SkinTitle() const {
  return Redeem::Format(LanguageManager::GetStr("{0}皮肤{1}"), GameName(), std::to_string(skinIndex + 1));
}

namespace Redeem {
const char* GameNameKey(int type) {
  static const std::array<const char*, AwardTypes::kCount> kKeys = {
      "游戏名_自由之火", "游戏名_罗布乐思", "游戏名_绝地求生", "游戏名_无尽对决",
      "游戏名_英雄联盟", "游戏名_原神",     "游戏名_使命召唤", "游戏名_王国纪元"};
  return AwardTypes::IsValid(type) ? kKeys[static_cast<size_t>(type)] : "";
}

std::string GameName(int type) {
  const char* key = GameNameKey(type);
  return *key ? LanguageManager::GetStr(key) : std::string();
}

std::string Format(const std::string& text, const std::string& a0, const std::string& a1) {
  std::string out = text;
  auto put = [&out](const std::string& mark, const std::string& value) {
    // The search goes on behind the inserted value, so a value that contains its own mark cannot
    // loop forever.
    for (size_t at = out.find(mark); at != std::string::npos; at = out.find(mark, at + value.size()))
      out.replace(at, mark.size(), value);
  };
  put("{0}", a0);
  put("{1}", a1);
  return out;
}

float Ratio(double have, double need) {
  // The negated test also sends a NaN need to 0. Have 150 of 200 gives 0.75, and 250 of 200 is
  // held at 1.
  if (!(need > 0.0)) return 0.0f;
  const double r = have / need;
  return static_cast<float>(r < 0.0 ? 0.0 : (r > 1.0 ? 1.0 : r));
}

const PlayerCashData* SavedDetails(int type) {
  const PlayerCashData* found = nullptr;
  // There is no early exit, so if a game has several entries the last one wins.
  for (const PlayerCashData* details : Data().PlayerCashDatas.ToList())
    if (details->AwardType.Value() == type) found = details;
  return found;
}

void Toast(const std::string& key) {
  if (UIMgr* ui = UIMgr::Ins()) ui->ShowSimpleMsgKey(key);
}
}  // namespace Redeem
