#pragma once
// One skin redemption request.
#include "game/data/SStruct.h"

class CashSkinData : public SStruct {
 public:
  SString FirstTime;   // time of the request
  SString SecondTime;  // time it was shown as moved on to distribution
  SInt AwardType;      // the game
  SString SkinName;    // the skin table's Name

  CashSkinData() {
    Member("FirstTime", FirstTime);
    Member("SecondTime", SecondTime);
    Member("AwardType", AwardType);
    Member("SkinName", SkinName);
  }
};
