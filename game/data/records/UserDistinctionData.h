#pragma once
// Days seen since the first start; tells new players from old ones.
#include "game/data/SStruct.h"

class UserDistinctionData : public SStruct {
 public:
  SString time;  // time of the last day change seen
  SInt days;     // new days seen since the first start (0 on the first day)

  UserDistinctionData() {
    Member("time", time);
    Member("days", days);
  }
};
