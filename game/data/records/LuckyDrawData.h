#pragma once
// The player's entry in one raffle period: the draw's fields copied when the entry is made, and
// the lottery codes held.
#include "game/data/SLinkList.h"
#include "game/data/SStruct.h"

class LuckyDrawData : public SStruct {
 public:
  SInt Type;
  SInt AwardType;
  SInt AwardCount;
  SString Time;
  SString AwardCode;
  SFloat Ratio;
  SString Name;
  SLinkList<SString> LuckDrawCode;  // at most 6

  LuckyDrawData() {
    Member("Type", Type);
    Member("AwardType", AwardType);
    Member("AwardCount", AwardCount);
    Member("Time", Time);
    Member("AwardCode", AwardCode);
    Member("Ratio", Ratio);
    Member("Name", Name);
    Member("LuckDrawCode", LuckDrawCode);
  }
};
