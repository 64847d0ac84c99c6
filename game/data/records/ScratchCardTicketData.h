#pragma once
// Cash-out-ticket cells granted in scratch cards after a $500 cash-out request: the first day's
// cells when the request is filed, a top-up on the second and on the third day.
#include "game/data/SStruct.h"

class ScratchCardTicketData : public SStruct {
 public:
  SString Time;   // when the grant started
  SInt Count;     // ticket cells still to be found
  SInt State;     // 1 once a $500 request has been filed
  SInt AddCount;  // top-ups given: 0 none, 1 the second day's, 2 both

  ScratchCardTicketData() {
    Member("Time", Time);
    Member("Count", Count);
    Member("State", State);
    Member("AddCount", AddCount);
  }

  // Run each time a scratch card is dealt. With s the seconds since Time, the first matching
  // row gives its top-up (the scratch table's SecondDay and ThirdDay):
  //   s in [86400, 172800) and none given yet   -> the second day's
  //   s in [172800, 259200) and the second's given -> the third day's
  //   none given yet (any other s)                 -> both at once
  //   the second's given (any other s)             -> the third day's
  // So a card dealt within the first day already adds both.
  void Original();
};
