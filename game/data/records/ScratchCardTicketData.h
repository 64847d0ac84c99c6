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

  // Run each time a scratch card is dealt: gives the top-ups whose day has come (the scratch
  // table's SecondDay from 86400 s after Time, ThirdDay from 172800 s), each once.
  void Original();
};
