/*
 * Turns the system clock's reading into a local calendar date with milliseconds, or builds it from
 * the raw millisecond count when the parts give no date.
 */
#include "engine/scene/WallClock.h"

#include <chrono>
#include <ctime>

namespace engine {

DateTime SystemWallClock::Now() const {
  const auto now = std::chrono::system_clock::now();
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
  const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  // tm counts years from 1900 and months from 0, and its seconds may reach 60.
  auto date = DateTime::FromParts(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                  local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms % 1000));
  return date ? *date : DateTime::FromMilliseconds(ms);
}

}  // namespace engine
