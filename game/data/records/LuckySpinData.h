#pragma once
// One slot of the prize centre's spin wheel.
#include "game/data/SStruct.h"

class LuckySpinData : public SStruct {
 public:
  SInt Type;   // prize type in the slot
  SInt State;  // 0 still on the wheel, 1 already won

  LuckySpinData() {
    Member("Type", Type);
    Member("State", State);
  }
};
