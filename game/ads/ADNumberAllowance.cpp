/*
 * Reads and writes the daily ad count through a Store. A refill saves its own time too, so later
 * reads on that day return the stored count.
 */
#include "game/ads/ADNumberAllowance.h"

#include <optional>

#include "engine/scene/Log.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"

int ADNumberAllowance::Read(Store& store, const engine::DateTime& now) {
  const std::string text = store.GetTimeData();
  bool refill = text.empty();
  if (!refill) {
    std::optional<engine::DateTime> last = engine::DateTime::Parse(text);
    if (!last) {
      // A damaged date would otherwise freeze the allowance forever; start the day afresh.
      CM_LOG_WARN("AD", "ADData.TimeData \"%s\" is not a date; allowance refilled", text.c_str());
      refill = true;
    } else {
      // Calendar days count, not 24 hours: after a refill at 23:50, a read at 00:10 refills again.
      refill = last->Date() < now.Date();
    }
  }
  if (refill) {
    store.SetTimeData(now.ToString());
    store.SetCurADNum(kDailyADNum);
  }
  return store.GetCurADNum();
}

void ADNumberAllowance::Write(Store& store, int value) {
  store.SetCurADNum(value);
  EventManager::PostEvent(EventKey::CheckADNum);
}
