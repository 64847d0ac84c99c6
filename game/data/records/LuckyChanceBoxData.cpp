#include "game/data/records/LuckyChanceBoxData.h"

#include "engine/scene/Log.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/PlayerTime.h"

void LuckyChanceBoxData::InitData() {
  if (PlayerTime::CheckIsCurDay(Time.Value())) return;
  const ::BaseConfig* config = GameConfigMgr::BaseConfig.get();
  if (config == nullptr) {
    // Left for the next start rather than stamping today with no boxes.
    CM_LOG_ERROR("DATA", "balloon boxes need the base table, which is not loaded");
    return;
  }
  Time = PlayerTime::NowText();
  BoxCount = config->BalloonConfig.BalloonCount;
}
