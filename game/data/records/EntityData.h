#pragma once
// Fragments collected of one prize type.
#include "game/data/SStruct.h"

class EntityData : public SStruct {
 public:
  SInt EntityType;  // 0 to 11
  SFloat Count;

  EntityData() {
    Member("EntityType", EntityType);
    Member("Count", Count);
  }
};
