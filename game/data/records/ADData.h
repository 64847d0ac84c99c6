#pragma once
// The daily rewarded-ad allowance, kept by the ad pacing.
#include "game/data/SStruct.h"

class ADData : public SStruct {
 public:
  SString TimeData;  // when the allowance was set
  SInt CurADNum;     // rewarded ads left

  ADData() {
    Member("TimeData", TimeData);
    Member("CurADNum", CurADNum);
  }
};
