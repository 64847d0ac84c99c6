#pragma once
// One cash-out request and its progress.
#include "game/data/SStruct.h"

class GameCashOutData : public SStruct {
 public:
  SInt CashOutMethod;  // payment method (CashMethod one=0 .. seven=6)
  SInt CashOutCount;   // amount requested, in dollars
  SInt State;          // 0 first mission open, 1 withdraw offered, 2 in the queue, 3 finished
  SString Time;        // when withdraw was pressed (start of the queue)
  SInt AllTime;        // the queue lasts AllTime x 24 minutes
  SInt PeopleCount;    // people in the queue at its start
  SInt NeedType;       // balance that pays: 0 coins, 3 dollars, 4 gift-card balance
  SInt NeedNumber;     // balance needed to file the request
  SInt Task1Type;      // first mission: 0 reach a cube number, 1 collect tickets, 2 collect coins
  SString Email;       // the address the player gave for the payment (added last: older requests have none)

  GameCashOutData() {
    Member("CashOutMethod", CashOutMethod);
    Member("CashOutCount", CashOutCount);
    Member("State", State);
    Member("Time", Time);
    Member("AllTime", AllTime);
    Member("PeopleCount", PeopleCount);
    Member("NeedType", NeedType);
    Member("NeedNumber", NeedNumber);
    Member("Task1Type", Task1Type);
    Member("Email", Email);
  }
};
