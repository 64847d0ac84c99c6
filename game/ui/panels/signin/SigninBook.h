#pragma once
// The daily sign-in's bookkeeping, apart from its window: which week list is shown, whether today
// is still open, and the collection itself. A collection marks the day and decides its payment in
// one store transaction, so a second tap (during the pay-out, or after a restart on the same day)
// finds the day taken and pays nothing; the payment waits in the ledger until its icons land.
#include <cstdint>
#include <string>

#include "game/data/PaymentKind.h"
#include "game/play/FlyEffectType.h"

namespace engine {
class Random;
}
struct WeekData;

class SigninBook {
 public:
  static constexpr int kDays = 7;
  // Reward types of the sign-in table.
  enum RewardType { Coin = 0, Dia = 1, SkinFrag = 2, Star = 3, Dollar = 4, Amazon = 5 };

  // True when nothing was collected today (the last collection lies on an earlier calendar day of
  // the wall clock, or there was none). A stored date later than today (the clock was set back)
  // keeps the day closed.
  static bool CanSign();
  // The week list shown now: the first week's own list, then the second list for every later week.
  static const WeekData* Week();
  static int DayCount();

  struct Collected {
    bool collected = false;  // false: refused (already collected today, or no table)
    int day = 0;             // the day collected, 0 to 6
    int type = 0;            // reward type
    int count = 0;
    int32_t paymentId = 0;   // 0 when nothing is paid (a skin reward without skin sets)
    bool noSkin = false;     // a skin reward with no skin sets: nothing paid, the player is told
    std::string skinName;    // the skin a skin-fragment reward goes to
  };
  // Collects today's reward once. Marking the day and deciding its payment are one transaction;
  // a failed commit undoes both and reports a refusal.
  static Collected Collect(engine::Random& random);

  static bool KindOf(int type, PaymentKind& kind);
  static bool FlyOf(int type, FlyEffectType& fly);
};
