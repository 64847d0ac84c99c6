/*
 * Reads the current time and compares stored time texts with it. Both comparisons parse the text
 * first and fall back to a fixed answer when that fails, so damaged text never reaches the
 * arithmetic.
 */
#include "game/data/PlayerTime.h"

#include <cmath>

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WallClock.h"

namespace {
constexpr const char* kTag = "DATA";
}

engine::DateTime PlayerTime::Now() {
  if (engine::Scene* scene = engine::Scene::Current()) return scene->GetClock().Now();
  static const engine::SystemWallClock systemClock;
  return systemClock.Now();
}

std::string PlayerTime::NowText() { return Now().ToString(); }

bool PlayerTime::CheckIsCurDay(const std::string& timeInfo) {
  if (timeInfo.empty()) return false;
  auto stored = engine::DateTime::Parse(timeInfo);
  if (!stored) {
    CM_LOG_WARN(kTag, "stored time '%s' is not a date; treated as an earlier day", timeInfo.c_str());
    return false;
  }
  // A stored date ahead of the clock also counts as current, so setting the clock back a day does
  // not make it an earlier day.
  return stored->Date() >= Now().Date();
}

int64_t PlayerTime::SecondsSince(const std::string& timeInfo) {
  if (timeInfo.empty() || timeInfo == "0") return 0;
  auto stored = engine::DateTime::Parse(timeInfo);
  if (!stored) {
    CM_LOG_WARN(kTag, "stored time '%s' is not a date; counted as no time passed", timeInfo.c_str());
    return 0;
  }
  // Truncation goes towards zero on both sides: 1.9 gives 1 and -1.9 gives -1.
  return static_cast<int64_t>(std::trunc(Now().SecondsSince(*stored)));
}
