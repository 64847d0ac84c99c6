#pragma once
// The rating prompt's state.
#include "game/data/SStruct.h"

class AppraiseData : public SStruct {
 public:
  // -1 never shown, 0 shown, 1 rating submitted, 2 "ask me later" (asked again once per run)
  SInt ClickState;
  SString Time;   // set to now at each start while ClickState is 2
  SFloat runTime; // set to 0 at each start while ClickState is 2

  AppraiseData() {
    Member("ClickState", ClickState, SDefAttribute(-1));
    Member("Time", Time);
    Member("runTime", runTime);
  }
};
