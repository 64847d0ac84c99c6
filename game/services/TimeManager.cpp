/*
 * Turns the scene clock into elapsed times, day counts and display texts. The two elapsed-time
 * methods share one parsing helper, and a stored text that yields no date-time counts as zero
 * elapsed. Nothing is cached, so each result reflects the clock at the moment of the call. The
 * countdown formatting is static and works from its argument alone.
 */
#include "game/services/TimeManager.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"

namespace {
std::optional<engine::DateTime> ParseStored(const std::string& text, const char* what) {
  // Empty and "0" mean that no time was stored, so they return quietly; other texts that fail to
  // parse are logged under the calling method's name.
  if (text.empty() || text == "0") return std::nullopt;
  auto parsed = engine::DateTime::Parse(text);
  if (!parsed) CM_LOG_ERROR("TIME", "%s: \"%s\" is not a date-time", what, text.c_str());
  return parsed;
}

// "00" format: at least two digits, the sign in front ("-05").
std::string TwoDigits(long long value) {
  char buffer[32];
  // The sign is printed apart from the digits because %02lld counts the minus in its width: -5
  // would give "-5" instead of "-05".
  std::snprintf(buffer, sizeof buffer, value < 0 ? "-%02lld" : "%02lld", value < 0 ? -value : value);
  return buffer;
}
}  // namespace

engine::DateTime TimeManager::Now() const { return GetScene().GetClock().Now(); }

std::string TimeManager::GetNowTime() const { return Now().ToString(); }

int TimeManager::GetRunTimeSecent(const std::string& oldTime) const {
  const auto old = ParseStored(oldTime, "GetRunTimeSecent");
  if (!old) return 0;
  const int64_t ms = std::llabs(Now().Milliseconds() - old->Milliseconds());
  const int64_t seconds = ms / 1000;
  // Capping before the cast keeps a gap of more than about 68 years from overflowing int.
  return seconds > INT_MAX ? INT_MAX : static_cast<int>(seconds);
}

int TimeManager::GetRunDays(const std::string& oldTime) const {
  const auto old = ParseStored(oldTime, "GetRunDays");
  return old ? Now().DaysSince(*old) : 0;
}

std::string TimeManager::FormatTime(float seconds) {
  // Rounds half to even under the default rounding mode.
  const double rounded = std::nearbyint(static_cast<double>(seconds));
  // NaN and infinities become 0, and the clamp comes before the cast because converting an
  // out-of-range double to an integer is undefined.
  const long long total = std::isfinite(rounded) ? static_cast<long long>(std::fmax(std::fmin(rounded, 9.0e15), -9.0e15)) : 0;
  // The test runs on the rounded value, so -59.5 becomes -60 and gives "", while -5 gives
  // "00:-05".
  if (total <= -60) return "";
  if (total < 0) return "00:" + TwoDigits(total);
  const long long days = total / 86400;
  const long long hours = total % 86400 / 3600;
  const long long minutes = total % 3600 / 60;
  const long long secs = total % 60;
  // Days are folded into the hours: 90061 seconds is 1 day, 1 hour, 1 minute and 1 second, shown
  // as "25:01:01".
  if (days >= 1) return TwoDigits(days * 24 + hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
  if (hours >= 1) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(secs);
  if (minutes >= 1) return TwoDigits(minutes) + ":" + TwoDigits(secs);
  return "00:" + TwoDigits(secs);
}

std::string TimeManager::GetTimeStamp() const {
  const double seconds = static_cast<double>(Now().Milliseconds()) / 1000.0;
  char buffer[32];
  // Half seconds go to the even neighbour under the default rounding mode: 1500 ms gives "2", and
  // so does 2500 ms.
  std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(std::nearbyint(seconds)));
  return buffer;
}
