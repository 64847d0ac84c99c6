#pragma once
// The skin a skin-fragment reward goes to: a random skin of the skin sets the player collects
// (PlayerData.SkinDatas). The draw picks a set the player has and a skin of that set, so it never
// indexes a missing set or an empty one; with no skin set at all there is no skin (nullopt).
// The sign-in uses this draw until the shared one of the play controller lands.
#include <optional>
#include <string>

namespace engine {
class Random;
}

struct SkinAward {
  int awardType = 0;
  std::string name;
};

std::optional<SkinAward> DrawSkinAward(engine::Random& random);
