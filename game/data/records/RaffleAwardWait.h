#pragma once
// A raffle win stored at the draw and waiting for the raffle window to show it. Its coin or
// dollar part is already a pending payment of the ledger (PaymentId, 0 for a physical prize that
// pays nothing in the game), so showing it pays nothing more; it leaves the list when the player
// claims it.
#include "game/data/SStruct.h"

class RaffleAwardWait : public SStruct {
 public:
  SInt Type;  // draw kind 0 to 3
  SInt AwardType;
  SInt AwardCount;
  SString Name;
  SString Time;       // start of the won period
  SString AwardCode;  // the winning code
  SInt PaymentId;     // the ledger entry of the payment, 0 when nothing is paid

  RaffleAwardWait() {
    Member("Type", Type);
    Member("AwardType", AwardType);
    Member("AwardCount", AwardCount);
    Member("Name", Name);
    Member("Time", Time);
    Member("AwardCode", AwardCode);
    Member("PaymentId", PaymentId);
  }
};
