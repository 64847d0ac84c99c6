/*
 * Follows one draw's period from the clock and settles it once the countdown reaches 0. SetData
 * comes first; without a draw, Tick does nothing.
 */
#include "game/ui/panels/raffle/UIRaffleItem.h"

#include "engine/scene/Scene.h"
#include "game/data/PlayerTime.h"
#include "game/data/records/LuckyDrawPoolData.h"
#include "game/ui/panels/raffle/RaffleDraws.h"
#include "game/ui/panels/raffle/UIRafflePanel.h"

void UIRaffleItem::SetData(UIRafflePanel* ui, LuckyDrawPoolData* poolData) {
  uiParent = ui;
  data = poolData;
  GetCountDown();
  isAction = data != nullptr;
}

void UIRaffleItem::GetCountDown() { CountDownTime = data ? RaffleDraws::CountDown(*data, PlayerTime::Now()) : 0.0f; }

bool UIRaffleItem::Tick() {
  if (!isAction || !data || !uiParent) return false;
  GetCountDown();
  if (CountDownTime > 0.0f) return false;
  const bool settled = RaffleDraws::Settle(*data, uiParent->GetScene().GetRandom(), PlayerTime::Now());
  // Read again because a settlement can start a new period; only a countdown still at 0 stops the
  // timer.
  GetCountDown();
  // A settlement the store refused stays due; it is tried again at the next opening.
  if (!settled && CountDownTime <= 0.0f) isAction = false;
  return settled;
}
