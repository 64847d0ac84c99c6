/*
 * Adds the scratch-card top-ups to Count, with AddCount recording what has been given, so once it
 * reaches 2 no branch matches and further calls change nothing.
 */
#include "game/data/records/ScratchCardTicketData.h"

#include "engine/scene/Log.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/PlayerTime.h"

namespace {
constexpr int64_t kSecondDay = 86400;
constexpr int64_t kThirdDay = 172800;
constexpr int64_t kFourthDay = 259200;
}  // namespace

void ScratchCardTicketData::Original() {
  if (State.Value() == 0) return;
  const ::BaseConfig* config = GameConfigMgr::BaseConfig.get();
  if (config == nullptr) {
    CM_LOG_ERROR("DATA", "scratch-card top-ups need the base table, which is not loaded");
    return;
  }
  const int secondDay = config->ScratchCardConfig.SecondDay;
  const int thirdDay = config->ScratchCardConfig.ThirdDay;
  const int64_t s = PlayerTime::SecondsSince(Time.Value());
  const int given = AddCount.Value();
  // Pays one part only: at s = 90000 AddCount becomes 1 and the third day's cells stay owed.
  if (given == 0 && s >= kSecondDay && s < kThirdDay) {
    AddCount = 1;
    Count = Count.Value() + secondDay;
  } else if (given == 1 && s >= kThirdDay && s < kFourthDay) {
    AddCount = 2;
    Count = Count.Value() + thirdDay;
  } else if (given == 0) {
    // With none given, s = 200000 lands here, because the branch above needs given == 1.
    AddCount = 2;
    Count = Count.Value() + secondDay + thirdDay;
  } else if (given == 1) {
    AddCount = 2;
    Count = Count.Value() + thirdDay;
  }
}
