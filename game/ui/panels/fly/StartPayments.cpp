/*
 * Collects payments that were already settled until a main screen can show them, then adds them up
 * by kind and shows one text for each kind with a total. It changes no balance.
 */
#include "game/ui/panels/fly/StartPayments.h"

#include "game/ui/panels/main/UIMainPanel.h"

namespace {
std::vector<Payment>& Store() {
  // Created on first use and shared by all calls, so kept payments outlast any single window.
  static std::vector<Payment> kept;
  return kept;
}
}  // namespace

void StartPayments::Keep(const std::vector<Payment>& settled) {
  Store().insert(Store().end(), settled.begin(), settled.end());
}

const std::vector<Payment>& StartPayments::Kept() { return Store(); }

void StartPayments::Clear() { Store().clear(); }

void StartPayments::ShowOn(UIMainPanel& main) {
  double coin = 0.0, dia = 0.0, dollar = 0.0, amazon = 0.0;
  for (const Payment& p : Store()) {
    switch (p.kind) {
      case PaymentKind::Coin: coin += p.amount; break;
      case PaymentKind::Dia: dia += p.amount; break;
      case PaymentKind::Dollar: dollar += p.amount; break;
      case PaymentKind::Amazon: amazon += p.amount; break;
      default: break;  // no counter of its own on the main screen
    }
  }
  // The totals are in locals by now, so the list can be emptied first; a second call then shows
  // nothing twice.
  Store().clear();
  // Two coin payments of 120 and 30 give a single text of 150. A total of zero shows none.
  if (coin > 0.0) main.CreateCoinFlyText(static_cast<int>(coin));
  if (dia > 0.0) main.CreateDiaFlyText(static_cast<int>(dia));
  if (dollar > 0.0) main.CreateDollarFlyText(static_cast<float>(dollar));
  if (amazon > 0.0) main.CreateAmazonFlyText(static_cast<float>(amazon));
}
