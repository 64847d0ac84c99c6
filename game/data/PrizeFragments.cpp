/*
 * Works out how many prize fragments to offer and turns a full bar into its prize. The amounts
 * come from the config tables and the player's current counts, and fall back to one fragment when
 * a table is missing. Decide and Redeem hand payments to the ledger and do not credit them here;
 * settling the returned id does that.
 */
#include "game/data/PrizeFragments.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Log.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/PlayerTime.h"
#include "game/data/StoreTransaction.h"

namespace {
constexpr const char* kTag = "Prize";

const EntityBaseData* Base(int32_t type) {
  return GameConfigMgr::BaseConfig ? GameConfigMgr::BaseConfig->GetEntityBaseData(type) : nullptr;
}
}  // namespace

float PrizeFragments::Count(int32_t type) {
  const EntityData* entity = MyUserData::Instance().GetEntityData(type);
  return entity ? entity->Count.Value() : 0.0f;
}

int32_t PrizeFragments::NeedCount(int32_t type) {
  const EntityBaseData* base = Base(type);
  return base ? base->NeedCount : 0;
}

bool PrizeFragments::IsFull(int32_t type) {
  const int32_t need = NeedCount(type);
  // Without the need > 0 test, a prize with no config row would count as full, as 0 >= 0 holds.
  return need > 0 && Count(type) >= static_cast<float>(need);
}

float PrizeFragments::OfferAmount(int32_t type) {
  const int32_t need = NeedCount(type);
  if (need <= 0 || !GameConfigMgr::BaseConfig) return 1.0f;
  const float count = Count(type);
  if (count / static_cast<float>(need) <= kNearlyFull) return 1.0f;
  // With a need of 100, 90 held and a table ratio of 0.5, the offer is 10 * 0.5 = 5. At 99 held it
  // would be 0.5, which the next line raises to 1. At exactly 85 % or below, the result is 1.
  const float rest = (static_cast<float>(need) - count) * GameConfigMgr::BaseConfig->BalanceRatio.BalanceRatio;
  return std::max(1.0f, rest);
}

float PrizeFragments::CoinBagAmount() {
  const BaseConfig* base = GameConfigMgr::BaseConfig.get();
  const WeightConfig* weights = GameConfigMgr::WeightConfig.get();
  // The last test also keeps the division below from having a zero divisor.
  if (!base || !weights || base->GetGameCoinMinNeedCoin() <= 0) return 1.0f;
  const float ratio = static_cast<float>(MyUserData::Instance().playerData->CoinNum.Value()) /
                      static_cast<float>(base->GetGameCoinMinNeedCoin());
  float amount = std::floor(weights->Get50000GoldCount(ratio));
  const int32_t need = NeedCount(kCoinBag);
  if (need > 0) amount = std::min(amount, static_cast<float>(need));
  // The lower bound is applied last, so a band that yields less than 1 still gives one fragment.
  return std::max(1.0f, amount);
}

float PrizeFragments::PaidAmount(int32_t type) { return type == kCoinBag ? CoinBagAmount() : OfferAmount(type); }

int32_t PrizeFragments::Decide(int32_t type, float amount, const std::string& reason) {
  PaymentTarget target;
  target.type = type;
  return MyUserData::Instance().Ledger().Decide(PaymentKind::EntityFragment, amount, reason, target);
}

PrizeFragments::Redeemed PrizeFragments::Redeem(int32_t type) {
  Redeemed result;
  const EntityBaseData* base = Base(type);
  EntityData* entity = MyUserData::Instance().GetEntityData(type);
  // IsFull also rules out a prize whose need is 0, so each redeem takes at least one fragment.
  if (!base || !entity || !IsFull(type)) {
    CM_LOG_WARN(kTag, "prize %d cannot be redeemed: the bar is not full", type);
    return result;
  }
  PlayerData& data = *MyUserData::Instance().playerData;
  StoreTransaction scope;
  // With 120 held and a need of 100, 20 stay on the bar. This happens in the same scope as the
  // coin payment or the request, so the bar and what it buys are stored together.
  entity->Count = std::max(0.0f, entity->Count.Value() - static_cast<float>(base->NeedCount));
  if (type == kCoinBag) {
    result.coinPayment = MyUserData::Instance().Ledger().Decide(PaymentKind::Coin, kCoinBagCoins, "prize centre coin bag");
  } else {
    CashEntityData* request = data.CashEntityDatas.AddLast();
    request->FirstTime = PlayerTime::NowText();
    request->EntityType = type;
    request->Name = base->Name;
    request->NeedCount = base->NeedCount;
    result.request = true;
  }
  result.ok = scope.Commit() && (type != kCoinBag || result.coinPayment != 0);
  if (!result.ok) {
    // Clears a payment id or request flag set above, so a caller never acts on one after a
    // failure.
    result = {};
    CM_LOG_ERROR(kTag, "prize %d: the redeem could not be stored", type);
  }
  return result;
}
