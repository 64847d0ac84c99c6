#pragma once
// Time arithmetic on the scene's wall clock (local time, never the system clock directly). Stored
// times are texts "MM/DD/YYYY HH:MM:SS".
#include <cstdint>
#include <string>

#include "engine/scene/DateTime.h"
#include "game/core/MonoSingletion.h"

class TimeManager : public MonoSingletion<TimeManager> {
 public:
  void Init() override {}

  engine::DateTime Now() const;
  // Now as a stored time text.
  std::string GetNowTime() const;

  // Whole seconds between oldTime and now, either way round. 0 for "", "0", and (logged) for a
  // text that is not a date-time; capped at the largest 32-bit value.
  int GetRunTimeSecent(const std::string& oldTime) const;
  // Calendar days from the day of oldTime to today (negative for a later day; time of day
  // ignored). 0 for "", "0" and (logged) for a text that is not a date-time.
  int GetRunDays(const std::string& oldTime) const;
  // A countdown text: "HH:MM:SS" with hours past 24 when a day or more, "MM:SS" under an hour,
  // "00:SS" under a minute. Seconds are rounded half to even first. A countdown of minus one
  // minute or more gives "", a shorter negative one "00:-SS".
  static std::string FormatTime(float seconds);
  // Local time as whole seconds since 1970-01-01 00:00:00 (not converted to UTC), in decimal.
  std::string GetTimeStamp() const;
};
