/*
 * Counts play time up to a due flag, then settles by probability whether a window prepares an
 * interstitial. SetInsertADCfg fills the twelve values that the timer and both checks index, so
 * nothing comes due before it has run. UpdateRefreshInsertAD raises HasInsertAD, CheckPlayInsertAD
 * reads it without clearing it, and ResetInsertAD starts the next wait.
 */
#include "game/ads/InsertADPacing.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "engine/scene/Log.h"
#include "engine/scene/Random.h"
#include "game/config/BaseConfig.h"

namespace {
// Digits with at most one "." and an optional leading minus: what the server writes. Anything
// else (blank, "1e3", "nan", "0x1", "1,5") is a bad piece.
bool IsPlainDecimal(std::string_view s) {
  // One leading minus is dropped, then at least one digit must follow: ".5" and "5." pass, while
  // "-", "." and "1.2.3" fail.
  if (!s.empty() && s.front() == '-') s.remove_prefix(1);
  bool digit = false, dot = false;
  for (char c : s) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      digit = true;
    } else if (c == '.' && !dot) {
      dot = true;
    } else {
      return false;
    }
  }
  return digit;
}
}  // namespace

void InsertADPacing::UpdateRefreshInsertAD(float deltaTime, bool isOldPlayer) {
  // The timer stops once an interstitial is due, so TadTimer does not grow while HasInsertAD waits
  // for a reset.
  if (!BIInsertADReturn || HasInsertAD || insertADCfg.size() < kConfigSize) return;
  TadTimer += deltaTime;
  if (TadTimer >= insertADCfg[isOldPlayer ? 1 : 0]) HasInsertAD = true;
}

bool InsertADPacing::CheckPlayInsertAD(bool isChina, bool isOldPlayer, int playSecondsToday,
                                       engine::Random& random) const {
  if (isChina) return true;
  // These guards repeat the other overload's so that no random number is drawn when the answer is
  // already fixed.
  if (!HasInsertAD || insertADCfg.size() < kConfigSize) return false;
  return CheckPlayInsertAD(isChina, isOldPlayer, playSecondsToday, random.Value());
}

bool InsertADPacing::CheckPlayInsertAD(bool isChina, bool isOldPlayer, int playSecondsToday, float r) const {
  if (isChina) return true;
  if (!HasInsertAD || insertADCfg.size() < kConfigSize) return false;
  const float t = static_cast<float>(playSecondsToday);
  const std::vector<float>& c = insertADCfg;
  // Bounds are exclusive: with c[4] = 600 and c[9] = 0.2, an old player at 599 seconds needs r
  // below 0.2, while at 600 the next band applies and c[10] decides, provided c[5] is above 600.
  if (isOldPlayer) {
    if (t < c[4]) return r < c[9];
    if (t < c[5]) return r < c[10];
    return r < c[11];
  }
  if (t < c[2]) return r < c[6];
  if (t < c[3]) return r < c[7];
  return r < c[8];
}

void InsertADPacing::ResetInsertAD() {
  TadTimer = 0.0f;
  HasInsertAD = false;
}

std::optional<InsertADPacing::Config> InsertADPacing::ParseInsertADCfg(std::string_view data) {
  Config config{};
  size_t count = 0;
  size_t start = 0;
  while (true) {
    const size_t bar = data.find('|', start);
    const std::string_view piece = data.substr(start, bar == std::string_view::npos ? data.npos : bar - start);
    // Pieces past the twelfth are checked too, and an empty piece fails, so empty text or a
    // trailing "|" rejects the whole answer.
    if (!IsPlainDecimal(piece)) return std::nullopt;
    // strtod reads "." decimals whatever the locale's separator is only in the C locale, which the
    // game never leaves.
    if (count < kConfigSize) config[count] = static_cast<float>(std::strtod(std::string(piece).c_str(), nullptr));
    ++count;
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (count < kConfigSize) return std::nullopt;
  return config;
}

InsertADPacing::Config InsertADPacing::FallbackFrom(const BaseConfig& b) {
  return {b.UserAdTimeBase.x,  b.UserAdTimeBase.y,  b.NewUserGameTime.x, b.NewUserGameTime.y,
          b.OldUserGameTime.x, b.OldUserGameTime.y, b.NewUserADRate.x,   b.NewUserADRate.y,
          b.NewUserADRate.z,   b.oldUserADRate.x,   b.oldUserADRate.y,   b.oldUserADRate.z};
}

bool InsertADPacing::SetInsertADCfg(const std::optional<std::string>& serverData, const Config& fallback) {
  std::optional<Config> parsed = serverData ? ParseInsertADCfg(*serverData) : std::nullopt;
  if (serverData && !parsed)
    CM_LOG_WARN("AD", "GetInsertADConfigFail: unusable pacing answer \"%.80s\"; table values used",
                serverData->c_str());
  const Config& use = parsed ? *parsed : fallback;
  insertADCfg.assign(use.begin(), use.end());
  BIInsertADReturn = true;
  return parsed.has_value();
}
