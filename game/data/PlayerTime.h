#pragma once
// The player record's view of the wall clock: the stored time texts ("MM/DD/YYYY HH:MM:SS", the
// invariant general date-time pattern) and the "is this stored day today" test of the day counters.
// Reads the current scene's clock; without a scene (tools) the system clock.
#include <cstdint>
#include <string>

#include "engine/scene/DateTime.h"

class PlayerTime {
 public:
  static engine::DateTime Now();
  // Now as stored time text.
  static std::string NowText();
  // True when the date written in timeInfo is today or a later day (time of day ignored). Empty
  // text is false; so is text that is not a date (logged), so a damaged entry is simply renewed.
  static bool CheckIsCurDay(const std::string& timeInfo);
  // Whole seconds from the time written in timeInfo to now: negative for a time in the future,
  // 0 for "", "0" or text that is not a date.
  static int64_t SecondsSince(const std::string& timeInfo);
};
