#pragma once
// Balloon gift boxes left today.
#include "game/data/SStruct.h"

class LuckyChanceBoxData : public SStruct {
 public:
  SString Time;  // the day BoxCount belongs to
  SInt BoxCount; // lowered by 1 when the player opens one from the main screen

  LuckyChanceBoxData() {
    Member("Time", Time);
    Member("BoxCount", BoxCount);
  }

  // Start of a new day: Time = now and BoxCount = the table's BalloonConfig.BalloonCount.
  // Nothing when Time is already today.
  void InitData();
};
