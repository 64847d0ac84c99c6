/*
 * Registers one integer flag per milestone with the record base, which loads it as 0 when the
 * store has no entry.
 */
#pragma once
// Once-in-a-lifetime analytics milestones: 0 not yet sent, 1 sent. Each field name is also the
// event's name.
#include "game/data/SStruct.h"

class AnalysisInfoData : public SStruct {
 public:
  SInt play_GoldBalance120m;
  SInt play_GoldBalance180m;
  SInt play_GoldBalance255m;
  SInt play_GoldBalance285m;
  SInt play_GemBalance4000;
  SInt play_GemBalance6000;
  SInt play_GemBalance8500;
  SInt play_GemBalance9500;
  SInt play_CashOut_SkinPieces100;  // stored, never set

  AnalysisInfoData() {
    // The string becomes the end of the store key, so changing it leaves the old entry behind and
    // the flag loads as 0, as if the milestone had not been sent.
    Member("play_GoldBalance120m", play_GoldBalance120m);
    Member("play_GoldBalance180m", play_GoldBalance180m);
    Member("play_GoldBalance255m", play_GoldBalance255m);
    Member("play_GoldBalance285m", play_GoldBalance285m);
    Member("play_GemBalance4000", play_GemBalance4000);
    Member("play_GemBalance6000", play_GemBalance6000);
    Member("play_GemBalance8500", play_GemBalance8500);
    Member("play_GemBalance9500", play_GemBalance9500);
    Member("play_CashOut_SkinPieces100", play_CashOut_SkinPieces100);
  }
};
