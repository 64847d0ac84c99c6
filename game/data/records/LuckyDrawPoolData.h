#pragma once
// One raffle draw kind and its current period.
#include "game/data/SStruct.h"

class LuckyDrawPoolData : public SStruct {
 public:
  SInt Type;  // 0 hourly, 1 every three hours, 2 daily, 3 weekly
  SInt AwardType;
  SInt AwardCount;
  SString Time;       // start of the current period
  SString AwardCode;  // winning code of the last draw
  SFloat Ratio;       // chance of winning per code held
  SString Name;       // prize name

  LuckyDrawPoolData() {
    Member("Type", Type);
    Member("AwardType", AwardType);
    Member("AwardCount", AwardCount);
    Member("Time", Time);
    Member("AwardCode", AwardCode);
    Member("Ratio", Ratio);
    Member("Name", Name);
  }
};
