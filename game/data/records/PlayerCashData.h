#pragma once
// The player's account details in one game, entered in the redeem flow.
#include "game/data/SStruct.h"

class PlayerCashData : public SStruct {
 public:
  SInt AwardType;  // the game
  SString ID;
  SString Name;
  SString Emile;

  PlayerCashData() {
    Member("AwardType", AwardType);
    Member("ID", ID);
    Member("Name", Name);
    Member("Emile", Emile);
  }
};
