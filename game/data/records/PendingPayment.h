#pragma once
// One payment the game has decided and not yet paid (see PaymentLedger).
#include "game/data/SStruct.h"

class PendingPayment : public SStruct {
 public:
  SInt Id;         // the ledger's id of the payment, from 1
  SInt Kind;       // a PaymentKind
  SInt Count;      // the amount of a whole-number kind
  SFloat Number;   // the amount of a fractional kind
  SInt Target;     // award type of a skin fragment, prize type of a prize fragment
  SString Name;    // skin name of a skin fragment
  SString Reason;  // why it is paid, for logs and tests

  PendingPayment() {
    Member("Id", Id);
    Member("Kind", Kind);
    Member("Count", Count);
    Member("Number", Number);
    Member("Target", Target);
    Member("Name", Name);
    Member("Reason", Reason);
  }
};
