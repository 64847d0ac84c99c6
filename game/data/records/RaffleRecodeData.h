#pragma once
// A raffle draw the player won.
#include "game/data/SStruct.h"

// Kept as spelt (docs/names.md): the store keeps these records under "RaffleRecodeDatas".
class RaffleRecodeData : public SStruct {
 public:
  SString AwardName;
  SString AwardCode;
  SString Time;

  RaffleRecodeData() {
    Member("AwardName", AwardName);
    Member("AwardCode", AwardCode);
    Member("Time", Time);
  }
};
