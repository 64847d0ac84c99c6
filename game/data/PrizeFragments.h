#pragma once
// The prize centre's rules on the player's prize fragments: what a balloon, a gift bubble or the
// wheel offers of a prize, and redeeming a full bar. Amounts follow the tables (BaseConfig's
// prizes and BalanceRatio, WeightConfig's coin-bag bands); every payment is decided through the
// ledger in the same store transaction as its cause. Main thread only.
#include <cstdint>
#include <string>

class PrizeFragments {
 public:
  static constexpr int32_t kCoinBag = 10;           // prize type 10: a bag of coins, not a thing
  static constexpr int32_t kCoinBagCoins = 50000;   // what a full coin bag pays
  static constexpr float kNearlyFull = 0.85f;       // above this share the offer tops the bar up

  // What a balloon or a bubble offers of `type`: 1, or once the bar is more than 85 % full, the
  // rest of the bar times the table's BalanceRatio. Never less than one fragment (an over-full
  // bar or a small rest would otherwise offer nothing or less than nothing).
  static float OfferAmount(int32_t type);
  // The coin bag's fragments for the player's coin ratio (the coin-bag bands), a whole number,
  // at least 1 and at most the bag's need.
  static float CoinBagAmount();
  // What the wheel or a bubble pays of `type`: the coin-bag amount for the coin bag, otherwise
  // the offer above.
  static float PaidAmount(int32_t type);

  // Decides `amount` fragments of `type` in the ledger; call inside the scope that stores the
  // cause. The ledger's id, 0 when refused.
  static int32_t Decide(int32_t type, float amount, const std::string& reason);

  // The prize's fragments held and needed (0 when the prize or its row is missing).
  static float Count(int32_t type);
  static int32_t NeedCount(int32_t type);
  static bool IsFull(int32_t type);

  struct Redeemed {
    bool ok = false;
    int32_t coinPayment = 0;  // the coin bag's 50,000 coins, decided (settle on landing)
    bool request = false;     // a prize request was filed (physical prizes)
  };
  // Redeems a full bar in one store transaction: the bar gives up one prize's fragments (what is
  // above the need stays) and, for a physical prize, a prize request (CashEntityDatas) is filed
  // with the time; the coin bag's coins are decided in the ledger instead. Nothing changes when the
  // bar is not full or the scope cannot be written.
  static Redeemed Redeem(int32_t type);
};
