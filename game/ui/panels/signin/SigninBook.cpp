/*
 * Decides whether today's reward is open, which table row it is and how it is paid. Collect runs
 * the checks first, works out the payment next, and only then writes the payment and the day mark
 * inside one transaction. Callers learn the outcome from the returned Collected and must look at
 * its collected flag, since the day and reward fields alone do not prove success.
 */
#include "game/ui/panels/signin/SigninBook.h"

#include "engine/scene/Log.h"
#include "game/config/BaseConfig.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/MyUserData.h"
#include "game/data/PlayerTime.h"
#include "game/data/StoreTransaction.h"
#include "game/play/DiceCtrlCenter.h"

namespace {
constexpr const char* kTag = "Signin";
}

bool SigninBook::CanSign() {
  const MyUserData& user = MyUserData::Instance();
  if (!user.playerData) return false;
  return !PlayerTime::CheckIsCurDay(user.playerData->SignInData.SignInTime.Value());
}

const WeekData* SigninBook::Week() {
  const MyUserData& user = MyUserData::Instance();
  if (!GameConfigMgr::BaseConfig || !user.playerData) return nullptr;
  const WeekData* week = GameConfigMgr::BaseConfig->GetWeekData(user.playerData->SignInData.WeekCount.Value());
  // A week with fewer than seven rows is treated as missing, so a day index from 0 to 6 is in
  // range for each week returned.
  return week && week->AAA.size() >= static_cast<size_t>(kDays) ? week : nullptr;
}

int SigninBook::DayCount() {
  const MyUserData& user = MyUserData::Instance();
  const int day = user.playerData ? user.playerData->SignInData.DayCount.Value() : 0;
  // A damaged store could hold anything; the week has seven days.
  return day < 0 || day >= kDays ? 0 : day;
}

// Translates a table reward type to its payment kind. An unknown type returns false and leaves
// kind as it was.
bool SigninBook::KindOf(int type, PaymentKind& kind) {
  switch (type) {
    case Coin: kind = PaymentKind::Coin; return true;
    case Dia: kind = PaymentKind::Dia; return true;
    case SkinFrag: kind = PaymentKind::SkinFragment; return true;
    case Star: kind = PaymentKind::Star; return true;
    case Dollar: kind = PaymentKind::Dollar; return true;
    case Amazon: kind = PaymentKind::Amazon; return true;
    default: return false;
  }
}

bool SigninBook::FlyOf(int type, FlyEffectType& fly) {
  switch (type) {
    case Coin: fly = FlyEffectType::CoinFly; return true;
    case Dia: fly = FlyEffectType::DiaFly; return true;
    case SkinFrag: fly = FlyEffectType::SkinFragFly; return true;
    case Star: fly = FlyEffectType::StarFly; return true;
    case Dollar: fly = FlyEffectType::DollarFly; return true;
    case Amazon: fly = FlyEffectType::AmazonFly; return true;
    default: return false;
  }
}

SigninBook::Collected SigninBook::Collect(engine::Random& random) {
  Collected result;
  MyUserData& user = MyUserData::Instance();
  const WeekData* week = Week();
  if (!week || !user.playerData) {
    CM_LOG_ERROR(kTag, "no sign-in table; nothing collected");
    return result;
  }
  if (!CanSign()) {
    CM_LOG_INFO(kTag, "already collected today");
    return result;
  }
  result.day = DayCount();
  const SignInData& row = week->AAA[static_cast<size_t>(result.day)];
  result.type = row.Type;
  result.count = row.Count;
  PaymentKind kind = PaymentKind::Coin;
  PaymentTarget target;
  // A row with an unknown type or a count of 0 or less pays nothing, yet the day is still marked
  // below, so a bad row does not hold the player on that day.
  bool pays = KindOf(row.Type, kind) && row.Count > 0;
  if (!pays) CM_LOG_ERROR(kTag, "day %d: reward type %d x%d pays nothing", result.day + 1, row.Type, row.Count);
  if (pays && row.Type == SkinFrag) {
    // The game's one skin draw, as the card pick and the exchange use it.
    const SkinNeedData* skin = DiceCtrlCenter::GetSkinAwardData(random);
    if (!skin) {
      // No skin to pay for: the payment is skipped but the day still counts as collected.
      result.noSkin = true;
      pays = false;
    } else {
      target = {skin->AwardType.Value(), skin->AwardName.Value()};
      result.skinName = skin->AwardName.Value();
    }
  }
  {
    StoreTransaction scope;
    if (pays) {
      // The reason text counts days from 1, so day index 0 is recorded as sign-in day 1.
      result.paymentId = user.Ledger().Decide(kind, row.Count, "sign-in day " + std::to_string(result.day + 1), target);
      if (result.paymentId == 0) return Collected{};  // refused: the day stays open
    }
    user.SignIn();
    // Committed explicitly so that a failure is known before success is reported; the fresh
    // Collected also drops the payment id and skin name filled in above.
    if (!scope.Commit()) {
      CM_LOG_ERROR(kTag, "the sign-in could not be stored; nothing collected");
      return Collected{};
    }
  }
  result.collected = true;
  return result;
}
