#pragma once
// Fragments collected of one skin.
#include "game/data/SStruct.h"

class SkinNeedData : public SStruct {
 public:
  SString AwardName;  // the skin table's Name
  SFloat Number;      // fragments collected
  SInt Index;         // position in the game's skin list, from 0
  SInt AwardType;     // the game

  SkinNeedData() {
    Member("AwardName", AwardName);
    Member("Number", Number);
    Member("Index", Index);
    Member("AwardType", AwardType);
  }
};
