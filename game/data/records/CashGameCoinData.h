#pragma once
// One game-currency redemption request.
#include "game/data/SStruct.h"

class CashGameCoinData : public SStruct {
 public:
  SString FirstTime;   // time of the request
  SString SecondTime;  // time it was shown as moved on to distribution
  SInt AwardType;      // the game
  SInt CoinCount;      // amount of game currency
  SInt NeedType;       // what paid for it: 0 coins, 1 gems

  CashGameCoinData() {
    Member("FirstTime", FirstTime);
    Member("SecondTime", SecondTime);
    Member("AwardType", AwardType);
    Member("CoinCount", CoinCount);
    Member("NeedType", NeedType);
  }
};
