#include "game/data/records/ScratchCardTicketData.h"

#include "engine/scene/Log.h"
#include "game/config/GameConfigMgr.h"
#include "game/data/PlayerTime.h"

namespace {
constexpr int64_t kSecondDay = 86400;
constexpr int64_t kThirdDay = 172800;
}  // namespace

// A top-up is given only once its day has come; a card dealt late catches up on every top-up
// whose day has passed. (Giving both top-ups on the first day would hand out the whole three-day
// grant at once.)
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
  if (AddCount.Value() == 0 && s >= kSecondDay) {
    AddCount = 1;
    Count = Count.Value() + secondDay;
  }
  if (AddCount.Value() == 1 && s >= kThirdDay) {
    AddCount = 2;
    Count = Count.Value() + thirdDay;
  }
}
