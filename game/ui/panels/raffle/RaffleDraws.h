#pragma once
// The four raffle draws as the player record keeps them: the periods, the player's codes, the
// settlement of an ended period and the wins waiting to be shown. No window is needed, so the
// draws settle the same whether the raffle window or a test asks.
//
// A settlement is one store transaction: the player's entry leaves, the next period starts, and a
// win becomes a ledger entry (its coins or dollars), a waiting win and a record, all together or
// not at all. The waiting win is shown by the raffle window the next time it can, and claiming it
// only lets the icons fly that settle the ledger entry, so a win is paid exactly once whatever
// kills the game when.
#include <cstdint>
#include <string>

#include "engine/scene/DateTime.h"

namespace engine {
class Random;
}
class LuckyDrawData;
class LuckyDrawPoolData;
class RaffleAwardWait;

class RaffleDraws {
 public:
  static constexpr int kKinds = 4;
  static constexpr int kMaxCodes = 6;
  static constexpr int kMaxRecords = 20;

  // Length of a period of draw kind `type` in seconds (0 hourly, 1 three-hourly, 2 daily, 3 weekly).
  static int64_t Length(int type);
  // The language key of the draw's name.
  static const char* NameKey(int type);

  // A player's code: the day's date and a number of at least four digits.
  static std::string PlayerCode(const engine::DateTime& day, int number);
  // A generated last winning code: the date and the number without leading zeros.
  static std::string GeneratedCode(const engine::DateTime& day, int number);

  // How far a period's start moves when it is settled `elapsed` seconds after it began.
  static int64_t Advance(int type, int64_t elapsed);
  // Whether `elapsed` covered at least one whole period the player never saw.
  static bool MissedWhole(int type, int64_t elapsed);

  // Whole seconds since the draw's period began; 0 when the clock is before its start (a clock
  // set back) and the period's length when its start text is damaged.
  static int64_t Elapsed(const LuckyDrawPoolData& draw, const engine::DateTime& now);
  // Seconds left in the draw's period (0 or less: it has ended).
  static float CountDown(const LuckyDrawPoolData& draw, const engine::DateTime& now);

  // Creates the four draws the first time (in one transaction); true when it did.
  static bool EnsurePool(engine::Random& random, const engine::DateTime& now);
  // The draw of kind `type`, or null.
  static LuckyDrawPoolData* Draw(int type);
  // The player's entry of draw kind `type` (the last in list order), or null.
  static LuckyDrawData* EntryOfType(int type);
  // The player's entry in the draw's current period (same kind and period start), or null.
  static LuckyDrawData* EntryOf(const LuckyDrawPoolData& draw);
  static int CodeCount(const LuckyDrawPoolData& draw);
  // Whether the draw's current period takes another code: fewer than six, and a prize to win.
  static bool TakesCode(const LuckyDrawPoolData& draw);

  // Settles the draw's period when it has ended; true when it did. A win is stored as described
  // above; `won` (if given) is set to whether this settlement was a win.
  static bool Settle(LuckyDrawPoolData& draw, engine::Random& random, const engine::DateTime& now, bool* won = nullptr);
  // Settles every ended period; returns how many were settled.
  static int SettleDue(engine::Random& random, const engine::DateTime& now);

  // Gives the player a new code for the draw's current period (after a rewarded ad); the code, or
  // "" when the period takes no more.
  static std::string AddCode(LuckyDrawPoolData& draw, engine::Random& random, const engine::DateTime& now);

  // The oldest waiting win, or null.
  static RaffleAwardWait* FirstWaiting();
  // The waiting win was shown and claimed: it leaves the list; returns its ledger entry (0 none).
  static int32_t ClaimWaiting(RaffleAwardWait* wait);

  // The last winning code shown for draw kind `type`.
  static std::string LastCode(int type);

 private:
  static void SetLastCode(int type, const std::string& code);
  static void StartNextPeriod(LuckyDrawPoolData& draw, int64_t elapsed, engine::Random& random,
                              const engine::DateTime& now);
};
