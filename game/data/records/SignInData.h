#pragma once
// Daily sign-in progress. In PlayerRecord because the sign-in table's row is also called
// SignInData.
#include "game/data/SStruct.h"

namespace PlayerRecord {

class SignInData : public SStruct {
 public:
  SString SignInTime;  // time of the last sign-in
  SInt WeekCount;      // completed seven-day weeks
  SInt DayCount;       // sign-ins in the current week, 0 to 6

  SignInData() {
    Member("SignInTime", SignInTime);
    Member("WeekCount", WeekCount);
    Member("DayCount", DayCount);
  }
};

}  // namespace PlayerRecord
