#pragma once
// A reward offer raised by a merge and not yet shown, kept so that an offer still queued when the
// game closes is offered again at the next start (the play controller's queue, oldest first).
#include "game/data/SStruct.h"

class ChanceOfferData : public SStruct {
 public:
  SInt Type;     // the kind of reward window it opens
  SInt Number;   // the cube number that raised it
  SInt IsFirst;  // 1 when that number was reached for the first time

  ChanceOfferData() {
    Member("Type", Type);
    Member("Number", Number);
    Member("IsFirst", IsFirst);
  }
};
