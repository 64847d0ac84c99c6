#pragma once
// One game's skin set being collected, one element per skin in table order. In PlayerRecord
// because the skin table's row is also called SkinData.
#include "game/data/SLinkList.h"
#include "game/data/SStruct.h"
#include "game/data/records/SkinNeedData.h"

namespace PlayerRecord {

class SkinData : public SStruct {
 public:
  SInt AwardType;  // the game
  SLinkList<SkinNeedData> NeedDatas;

  SkinData() {
    Member("AwardType", AwardType);
    Member("NeedDatas", NeedDatas);
  }
};

}  // namespace PlayerRecord
