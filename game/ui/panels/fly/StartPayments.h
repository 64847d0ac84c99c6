#pragma once
// The payments that start-up settled (an earlier run decided them, and the game ended before
// their icons landed). Start-up pays them before any window exists; they are kept here until the
// main screen opens, which shows what each counter received as its "+N".
#include <vector>

#include "game/data/PaymentLedger.h"

class UIMainPanel;

class StartPayments {
 public:
  // Keeps what SettleAll returned (added to what is still kept).
  static void Keep(const std::vector<Payment>& settled);
  // What is kept and not yet shown.
  static const std::vector<Payment>& Kept();
  // Shows the kept payments as "+N" on the main screen's counters (one per counter, the sum of its
  // payments; kinds without a counter there show nothing) and forgets them.
  static void ShowOn(UIMainPanel& main);
  static void Clear();
};
