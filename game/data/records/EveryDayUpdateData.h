#pragma once
// A count that belongs to one day.
#include "game/data/SStruct.h"

class EveryDayUpdateData : public SStruct {
 public:
  SString time;  // the day the count belongs to
  SInt Count;

  EveryDayUpdateData() {
    Member("time", time);
    Member("Count", Count);
  }
};
