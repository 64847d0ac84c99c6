/*
 * Draws in two steps, first a set and then a skin within it, after leaving out sets without skins.
 */
#include "game/ui/panels/signin/SkinAwardDraw.h"

#include <vector>

#include "engine/scene/Random.h"
#include "game/data/MyUserData.h"

std::optional<SkinAward> DrawSkinAward(engine::Random& random) {
  const MyUserData& user = MyUserData::Instance();
  if (!user.playerData) return std::nullopt;
  std::vector<PlayerRecord::SkinData*> sets;
  for (PlayerRecord::SkinData* set : user.playerData->SkinDatas.ToList())
    if (set->NeedDatas.Count() > 0) sets.push_back(set);
  if (sets.empty()) return std::nullopt;
  // The set is drawn regardless of its size: with sets of 2 and 8 skins and even draws, each skin
  // has a chance of 1/4 or 1/16.
  PlayerRecord::SkinData* set = sets[static_cast<size_t>(random.Range(0, static_cast<int>(sets.size())))];
  const auto skins = set->NeedDatas.ToList();
  const SkinNeedData* skin = skins[static_cast<size_t>(random.Range(0, static_cast<int>(skins.size())))];
  return SkinAward{set->AwardType.Value(), skin->AwardName.Value()};
}
