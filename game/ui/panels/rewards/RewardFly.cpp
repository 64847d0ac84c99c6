/*
 * Pays a reward through the flying-icon hook if one is set, otherwise straight into the player's
 * balance. Exactly one of the two routes runs per call, which is what keeps a reward from being
 * paid twice or lost.
 */
#include "game/ui/panels/rewards/RewardFly.h"

#include "engine/scene/SceneObject.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"

namespace {
// True when the icons took the reward (they pay on landing).
bool Fly(FlyEffectType type, float amount, const glm::vec3& pos) {
  if (!DiceCtrlCenter::FlyRewardHook) return false;
  DiceCtrlCenter::FlyRewardHook(type, amount, pos, true);
  return true;
}
}  // namespace

void RewardFly::Coin(int num, const glm::vec3& pos) {
  // The hook takes a float, which holds whole numbers exactly only up to 16,777,216.
  if (!Fly(FlyEffectType::CoinFly, static_cast<float>(num), pos)) MyUserData::Instance().ChangeCoin(num);
}

void RewardFly::Dia(int num, const glm::vec3& pos) {
  if (!Fly(FlyEffectType::DiaFly, static_cast<float>(num), pos)) MyUserData::Instance().ChangeDia(num);
}

void RewardFly::Dollar(float num, const glm::vec3& pos) {
  if (!Fly(FlyEffectType::DollarFly, num, pos)) MyUserData::Instance().ChangeDollar(num);
}

void RewardFly::Amazon(float num, const glm::vec3& pos) {
  if (!Fly(FlyEffectType::AmazonFly, num, pos)) MyUserData::Instance().ChangeAmazon(num);
}

// No fallback here: without the hook nothing happens, as there is no amount to pay.
void RewardFly::Star(const glm::vec3& pos) { Fly(FlyEffectType::StarFly, 0.0f, pos); }

void RewardFly::SkinFrag(const glm::vec3& pos) { Fly(FlyEffectType::SkinFragFly, 0.0f, pos); }

glm::vec3 RewardFly::PosOf(const engine::SceneObject* obj) {
  return obj ? obj->GetTransform().GetPosition() : glm::vec3(0.0f);
}
