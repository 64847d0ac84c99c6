#pragma once
// The history line of one cash-out request, as the dollar record window shows it.
#include "game/data/SStruct.h"

class CashOutRecordData : public SStruct {
 public:
  SString FirstTime;   // the request was filed
  SString SecondTime;  // it entered review (withdraw pressed)
  SString ThirdTime;   // it left the queue
  SInt DollarCount;    // the amount
  SInt State;          // stages reached, 1 to 3

  CashOutRecordData() {
    Member("FirstTime", FirstTime);
    Member("SecondTime", SecondTime);
    Member("ThirdTime", ThirdTime);
    Member("DollarCount", DollarCount);
    Member("State", State);
  }
};
