#pragma once
// One prize request: a full bar of a physical prize redeemed in the prize centre. The bar is
// emptied and this is stored in the same transaction, so the player's fragments never vanish
// without a request to show for them.
#include "game/data/SStruct.h"

class CashEntityData : public SStruct {
 public:
  SString FirstTime;   // time of the request
  SString SecondTime;  // time it was shown as moved on to distribution (empty until then)
  SInt EntityType;     // the prize type, 0 to 11
  SString Name;        // the prize table's Name (a language key)
  SInt NeedCount;      // fragments the bar held when it was redeemed

  CashEntityData() {
    Member("FirstTime", FirstTime);
    Member("SecondTime", SecondTime);
    Member("EntityType", EntityType);
    Member("Name", Name);
    Member("NeedCount", NeedCount);
  }
};
