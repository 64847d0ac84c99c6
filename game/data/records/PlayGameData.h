#pragma once
// Seconds played on one day.
#include "game/data/SStruct.h"

class PlayGameData : public SStruct {
 public:
  SString Time;  // the day the count belongs to
  SInt lenght;   // seconds of play that day, in steps of 5

  PlayGameData() {
    Member("Time", Time);
    Member("lenght", lenght);
  }
};
