/*
 * Records each decided payment as a stored entry and later turns it into a balance change. Decide
 * checks the amount, picks an unused id and appends an entry; Settle finds that entry by id,
 * removes it and calls the matching balance operation of the user object inside one transaction.
 * SettleAll runs the same Settle over a snapshot of what is pending. The split between whole and
 * fractional kinds runs through all of it: it decides the amount check, the entry field that holds
 * the amount and the type of the counter event's value.
 */
#include "game/data/PaymentLedger.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Log.h"
#include "game/core/EventKey.h"
#include "game/core/EventManager.h"
#include "game/data/MyUserData.h"
#include "game/data/StoreTransaction.h"

namespace {
constexpr const char* kTag = "LEDGER";

// The counter event of a kind's balance, for putting the counters back after a failed settlement.
const char* CounterEvent(PaymentKind kind) {
  switch (kind) {
    case PaymentKind::Coin:
      return EventKey::UpdateCoin;
    case PaymentKind::Dia:
      return EventKey::UpdateDia;
    case PaymentKind::Dollar:
      return EventKey::UpdateDollar;
    case PaymentKind::Amazon:
      return EventKey::UpdateAmazon;
    case PaymentKind::Ticket:
      return EventKey::UpdateTicket;
    default:
      // Stars, scratch cards and both fragment kinds have no counter event here; Settle posts
      // nothing for them.
      return nullptr;
  }
}
}  // namespace

const char* PaymentKindName(PaymentKind kind) {
  switch (kind) {
    case PaymentKind::Coin:
      return "coin";
    case PaymentKind::Dia:
      return "dia";
    case PaymentKind::Dollar:
      return "dollar";
    case PaymentKind::Amazon:
      return "amazon";
    case PaymentKind::Star:
      return "star";
    case PaymentKind::Ticket:
      return "ticket";
    case PaymentKind::ScratchCard:
      return "scratchCard";
    case PaymentKind::SkinFragment:
      return "skinFragment";
    case PaymentKind::EntityFragment:
      return "entity";
  }
  // Reached only by a value outside the enum. Decide relies on the empty name to recognise such a
  // kind and refuse it.
  return "";
}

std::optional<PaymentKind> PaymentKindFromInt(int32_t value) {
  // A range test is enough because the enumerators run from 0 to 8 without gaps: 8 is accepted, 9
  // and -1 are not. A new kind added after EntityFragment has to become the upper bound here.
  if (value < static_cast<int32_t>(PaymentKind::Coin) || value > static_cast<int32_t>(PaymentKind::EntityFragment))
    return std::nullopt;
  return static_cast<PaymentKind>(value);
}

bool IsWholeNumberKind(PaymentKind kind) {
  switch (kind) {
    case PaymentKind::Dollar:
    case PaymentKind::Amazon:
    case PaymentKind::SkinFragment:
    case PaymentKind::EntityFragment:
      return false;
    // A value outside the enum also counts as whole, so ToPayment reads Count for a damaged entry.
    default:
      return true;
  }
}

// The members are registered under their store names before Init is given the store and the root
// key. NextId is registered with 1, as 0 is what Decide returns for a refusal.
PaymentLedger::PaymentLedger(StorageBase& store, MyUserData& user) : m_user(user) {
  Member("NextId", NextId, SDefAttribute(1));
  Member("Entries", Entries);
  Init(&store, kRootKey);
}

int32_t PaymentLedger::Decide(PaymentKind kind, double amount, const std::string& reason, const PaymentTarget& target) {
  const char* name = PaymentKindName(kind);
  // isfinite turns away NaN and infinity before the range tests, and zero or negative amounts stop
  // here too.
  bool fits = std::isfinite(amount) && amount > 0.0 && *name != '\0';
  if (fits && IsWholeNumberKind(kind)) {
    // For example, 3.0 coins pass, while 2.5 or 3000000000 are refused, so the cast to int32_t
    // further down loses nothing.
    fits = amount == std::floor(amount) && amount <= std::numeric_limits<int32_t>::max();
  } else if (fits) {
    // The second test catches amounts too small for a float: 1e-50 is above 0 as a double but
    // becomes 0 when narrowed, and would be stored as a payment of nothing.
    fits = amount <= std::numeric_limits<float>::max() && static_cast<float>(amount) > 0.0f;
  }
  if (!fits) {
    CM_LOG_ERROR(kTag, "payment of %g (%s, %s) refused: not an amount that balance can take", amount,
                 *name ? name : "unknown kind", reason.c_str());
    return 0;
  }
  // Its own scope as well, so that an entry is never stored half-written.
  StoreTransaction scope(*sb);
  // Never an id that a pending entry holds, even where the counter was lost or edited.
  int32_t id = std::max(NextId.Value(), 1);
  // With NextId at 3 and pending ids 5 and 7, id goes from 3 to 6 to 8. The guard on held keeps
  // the increment from overflowing.
  for (const PendingPayment* e : Entries.ToList()) {
    const int32_t held = e->Id.Value();
    id = std::max(id, held < std::numeric_limits<int32_t>::max() ? held + 1 : held);
  }
  // The largest int32_t is never handed out, because NextId = id + 1 would overflow.
  if (id == std::numeric_limits<int32_t>::max()) {
    CM_LOG_ERROR(kTag, "payment ids are used up; payment of %g (%s) refused", amount, name);
    return 0;
  }
  NextId = id + 1;
  PendingPayment* entry = Entries.AddLast();
  entry->Id = id;
  entry->Kind = static_cast<int32_t>(kind);
  // Only one of the two amount fields is written. ToPayment chooses the field with the same test,
  // so both places must agree.
  if (IsWholeNumberKind(kind)) {
    entry->Count = static_cast<int32_t>(amount);
  } else {
    entry->Number = static_cast<float>(amount);
  }
  entry->Target = target.type;
  entry->Name = target.name;
  entry->Reason = reason;
  CM_LOG_INFO(kTag, "payment %d decided: %g %s (%s)", id, amount, name, reason.c_str());
  return id;
}

bool PaymentLedger::Settle(int32_t id) {
  // An id of 0, the result of a refused Decide, is turned away without a search.
  PendingPayment* entry = id > 0 ? Entries.Find([&](const PendingPayment& e) { return e.Id.Value() == id; }) : nullptr;
  if (entry == nullptr) return false;
  // Copied out first, because the payment's fields are still needed after the entry has been
  // removed.
  const Payment payment = ToPayment(*entry);
  StoreTransaction scope(*sb);
  // Removal and payment share the scope, so a second call with the same id finds no entry and pays
  // nothing.
  Entries.Remove(entry);
  if (PaymentKindFromInt(static_cast<int32_t>(payment.kind))) {
    Pay(payment);
  } else {
    // Only a damaged or hand-edited store gets here; the entry goes, or it would stay for ever.
    CM_LOG_ERROR(kTag, "payment %d has no known kind; dropped unpaid", id);
  }
  if (!scope.Commit()) {
    CM_LOG_ERROR(kTag, "payment %d could not be stored; it stays pending", id);
    // The counters were told of the change that has just been undone: they read the balance again.
    if (const char* event = CounterEvent(payment.kind)) {
      EventMessageArgs args;
      // The zero is an int32_t for whole kinds and a float for the others, matching the number
      // type of the balance.
      if (IsWholeNumberKind(payment.kind)) {
        args.AddOrReplaceMessage("Count", int32_t{0});
      } else {
        args.AddOrReplaceMessage("Count", 0.0f);
      }
      EventManager::PostEvent(event, args, true);
    }
    return false;
  }
  CM_LOG_INFO(kTag, "payment %d settled: %g %s (%s)", id, payment.amount, PaymentKindName(payment.kind),
              payment.reason.c_str());
  return true;
}

std::vector<Payment> PaymentLedger::SettleAll() {
  std::vector<Payment> settled;
  // Pending returns copies, so Settle can remove entries from the list while this loop runs. One
  // that fails is left out of the result and the loop goes on with the next.
  for (const Payment& payment : Pending())
    if (Settle(payment.id)) settled.push_back(payment);
  return settled;
}

std::vector<Payment> PaymentLedger::Pending() const {
  std::vector<Payment> pending;
  for (const PendingPayment* entry : Entries.ToList()) pending.push_back(ToPayment(*entry));
  return pending;
}

Payment PaymentLedger::ToPayment(const PendingPayment& entry) {
  Payment p;
  p.id = entry.Id.Value();
  // The stored number is cast unchecked; Settle tests it with PaymentKindFromInt before paying.
  p.kind = static_cast<PaymentKind>(entry.Kind.Value());
  p.amount =
      IsWholeNumberKind(p.kind) ? static_cast<double>(entry.Count.Value()) : static_cast<double>(entry.Number.Value());
  p.reason = entry.Reason.Value();
  p.target = entry.Target.Value();
  p.name = entry.Name.Value();
  return p;
}

void PaymentLedger::Pay(const Payment& p) {
  const int32_t whole = static_cast<int32_t>(p.amount);
  // Exact for fractional kinds, since the amount was widened from a stored float.
  const float fraction = static_cast<float>(p.amount);
  // There is no default branch: Settle, the only caller, lets through known kinds only.
  switch (p.kind) {
    case PaymentKind::Coin:
      m_user.ChangeCoin(whole);
      break;
    case PaymentKind::Dia:
      m_user.ChangeDia(whole);
      break;
    case PaymentKind::Dollar:
      m_user.ChangeDollar(fraction);
      break;
    case PaymentKind::Amazon:
      m_user.ChangeAmazon(fraction);
      break;
    case PaymentKind::Star:
      m_user.ChangeStar(whole);
      break;
    case PaymentKind::Ticket:
      m_user.ChangeTicket(whole);
      break;
    case PaymentKind::ScratchCard:
      m_user.ChangeScratchCard(whole);
      break;
    case PaymentKind::SkinFragment:
      m_user.AddSkinFrag(p.target, p.name, fraction);
      break;
    case PaymentKind::EntityFragment:
      m_user.AddEntityFragmentCount(p.target, fraction);
      break;
  }
}
