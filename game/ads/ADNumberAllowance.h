#pragma once
// The daily allowance of rewarded ads (the play controller's ADNumber): 50 a day, refilled on
// the first read of each new calendar day. The state is the player record's ADData; the
// play controller gives access to it through Store.
#include <string>

#include "engine/scene/DateTime.h"

class ADNumberAllowance {
 public:
  static constexpr int kDailyADNum = 50;

  // ADData.TimeData (date-time text of the last refill, "" at first) and ADData.CurADNum.
  class Store {
   public:
    virtual ~Store() = default;
    virtual std::string GetTimeData() const = 0;
    virtual void SetTimeData(const std::string& text) = 0;
    virtual int GetCurADNum() const = 0;
    virtual void SetCurADNum(int value) = 0;
  };

  // The allowance at `now` (the wall clock), refilling it first when TimeData is empty,
  // unreadable, or of an earlier calendar day.
  static int Read(Store& store, const engine::DateTime& now);
  // Stores the value and posts "CheckADNum" (no payload).
  static void Write(Store& store, int value);
};
