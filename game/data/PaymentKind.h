#pragma once
// Which balance a payment goes to. The numbers are stored in the payment ledger: never renumber.
#include <cstdint>
#include <optional>
#include <string_view>

enum class PaymentKind : int32_t {
  Coin = 0,            // MyUserData::ChangeCoin
  Dia = 1,             // gems, ChangeDia
  Dollar = 2,          // ChangeDollar
  Amazon = 3,          // gift-card balance, ChangeAmazon
  Star = 4,            // lucky stars, ChangeStar
  Ticket = 5,          // cash-out tickets, ChangeTicket
  ScratchCard = 6,     // scratch cards, ChangeScratchCard
  SkinFragment = 7,    // fragments of one skin, AddSkinFrag (target: award type, name: skin)
  EntityFragment = 8,  // prize fragments, AddEntityFragmentCount (target: prize type)
};

// The name the driver shows ("coin", "dia", ... like the balances of its state).
const char* PaymentKindName(PaymentKind kind);
std::optional<PaymentKind> PaymentKindFromInt(int32_t value);
// Whole-number balances take whole amounts; the others (dollars, gift card, fragments) fractions.
bool IsWholeNumberKind(PaymentKind kind);
