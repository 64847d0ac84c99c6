#pragma once
// The ledger of pending payments: every payment the game decides is written here first, in the
// same transaction scope as its cause, and paid (settled) later, when its flying icons land. A
// payment is so paid exactly once whatever kills the game when: killed before the decision's scope
// ends, neither the cause nor the payment is stored; killed after it, the entry waits and the
// next start settles it (SettleAll); killed inside a settlement, either the balance changed and
// the entry went, or neither.
//
// How a payment path uses it (a watched ad's reward, for example):
//
//   int32_t id = 0;
//   {
//     StoreTransaction scope;
//     ...store the cause (the ad watched, the card turned)...
//     id = user.Ledger().Decide(PaymentKind::Dollar, amount, "ad reward UIDollarsChancePanel");
//   }
//   ...start the dollar icons; the callback run when the last one lands is
//   [id] { MyUserData::Instance().Ledger().Settle(id); }   (instead of ChangeDollar(amount))
//   (the flying-icon layer does this: FlyRewards::FlyPayment(id, pos, isUI) in the windows,
//   DiceCtrlCenter::FlyPayment in play)
//
// and start-up calls SettleAll() once the player record is ready (GameMain::Awake does); what it
// returns is what the counters should show as "+N". The balance still changes only when the last
// icon lands (or at the next start); the ledger only makes sure the payment is not lost or paid
// twice. A charge is not a payment: it is made at once, in the same scope as what it buys.
//
// Stored under the root key "PaymentLedger" beside the player record: PaymentLedger_NextId and
// the list PaymentLedger_Entries of PendingPayment records. Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "game/data/PaymentKind.h"
#include "game/data/SLinkList.h"
#include "game/data/SStruct.h"
#include "game/data/records/PendingPayment.h"

class MyUserData;

// A pending payment as the ledger lists it.
struct Payment {
  int32_t id = 0;
  PaymentKind kind = PaymentKind::Coin;
  double amount = 0.0;  // exact: a whole number for whole-number kinds, a float's value otherwise
  std::string reason;
  int32_t target = 0;  // award type (skin fragments) or prize type (prize fragments)
  std::string name;    // skin name (skin fragments)
};

// Where a fragment goes: the skin (award type and skin name) or the prize type.
struct PaymentTarget {
  int32_t type = 0;
  std::string name;
};

class PaymentLedger : public SStruct {
 public:
  static constexpr const char* kRootKey = "PaymentLedger";

  // Loads the ledger from `store`; settlements go through `user`'s balance operations.
  PaymentLedger(StorageBase& store, MyUserData& user);

  // Writes a pending payment of `amount` (more than 0; a whole number in 32 bits for whole-number
  // kinds, within a float's range for the others) and returns its id, or 0 when the payment is
  // refused (logged). Call it inside the transaction scope that stores the payment's cause; on
  // its own it is a scope of its own.
  int32_t Decide(PaymentKind kind, double amount, const std::string& reason, const PaymentTarget& target = {});
  // Pays the entry `id` through the balance operation of its kind and removes it, in one
  // transaction scope (joining the caller's, if one is open). True when it was paid now; false
  // when there is no such entry (already settled, or never decided) or the scope could not be
  // written (then nothing changed and the entry waits for the next try).
  bool Settle(int32_t id);
  // Settles every pending entry, oldest first (start-up); returns those paid now.
  std::vector<Payment> SettleAll();
  // The pending entries, oldest first.
  std::vector<Payment> Pending() const;

  SInt NextId;                        // the id of the next decision, from 1
  SLinkList<PendingPayment> Entries;  // pending payments, oldest first

 private:
  static Payment ToPayment(const PendingPayment& entry);
  void Pay(const Payment& payment);
  MyUserData& m_user;
};
