#pragma once
// The flying-reward operations of the play controller: each starts a burst of its icon from a
// start position to its counter on the main screen, and the reward is paid when the last icon
// lands (never at the call). Every payment goes through the ledger of pending payments: it is
// decided (written as pending) before the icons start, and the landing settles it. Without the
// flying-icon window or the main screen it is settled at once; a flight that never lands (the
// window closed, the game killed) leaves it pending, and the next start pays it.
//
// A window that pays decides the payment in the scope that stores its cause and flies it by id:
//
//   int32_t id = 0;
//   {
//     StoreTransaction scope;
//     ...store the cause (the ad watched, the prize won)...
//     id = MyUserData::Instance().Ledger().Decide(PaymentKind::Coin, 120, "spin wheel prize");
//   }
//   FlyRewards::FlyPayment(id, posOfTheAmountLabel, true);
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "game/data/PaymentKind.h"
#include "game/data/PaymentLedger.h"
#include "game/play/FlyEffectType.h"

class FlyRewards {
 public:
  // The ledger's flights. The icons of the payment's kind (FlyTypeOf) fly from pos (a UI world
  // position when isUI, else a point of the play field) to its counter; the landing of the last
  // one settles ledgerId and then runs onArrive. An id that is not pending (0, or settled
  // already) flies nothing and runs onArrive at once.
  static void FlyPayment(int32_t ledgerId, const glm::vec3& pos, bool isUI, std::function<void()> onArrive = nullptr);
  // The same with icons of `type` (a star card's star, a prize's fragments).
  static void FlyPayment(FlyEffectType type, int32_t ledgerId, const glm::vec3& pos, bool isUI,
                         std::function<void()> onArrive = nullptr);
  // Decides the payment (joining the caller's open scope, if any) and flies it; its id, or 0 when
  // the ledger refused it (nothing flies then).
  static int32_t DecideAndFly(PaymentKind kind, double amount, const std::string& reason, const glm::vec3& pos,
                              bool isUI, const PaymentTarget& target = {});
  // The landing action for a burst a window starts itself (UIFlyEffectItem::UIFly towards a
  // counter of its own): settles ledgerId, then runs then.
  static std::function<void()> SettleOnLanding(int32_t ledgerId, std::function<void()> then = nullptr);
  // The icons a payment kind flies with; nullopt for a kind without icons (scratch cards).
  static std::optional<FlyEffectType> FlyTypeOf(PaymentKind kind);

  // The older calls, kept for their callers: each decides the amount in the ledger at the call
  // and flies it as FlyPayment does. isUI: pos is a UI world position; otherwise a point of the
  // 3D play field.
  static void CreateUICoinFlyEffect(int num, const glm::vec3& pos, bool isUI);
  static void CreateUIDollarFlyEffect(float num, const glm::vec3& pos, bool isUI);
  static void CreateUIDiaFlyEffect(int num, const glm::vec3& pos, bool isUI);
  static void CreateUIAmazonFlyEffect(float num, const glm::vec3& pos, bool isUI);
  // Icons only: the caller books the fragment or the star.
  static void CreateUISkinFragFlyEffect(const glm::vec3& pos);
  static void CreateUIStarFlyEffect(const glm::vec3& pos);
  static void CreateUITicketFlyEffect(const glm::vec3& pos, int number);
  static void CreateUIEntityFlyEffect(const glm::vec3& pos, int entityType, float number);

  // A burst of `type` from pos to its counter; onArrive runs when its last icon lands.
  static void Start(FlyEffectType type, const glm::vec3& pos, bool isUI, std::function<void()> onArrive);
  // The world position a type flies to (its counter on the main screen); nullopt without one.
  static std::optional<glm::vec3> TargetOf(FlyEffectType type);
  // The UI world position (screen pixels) over a point of the play field, seen by the play camera;
  // the point itself when there is no play camera.
  static glm::vec3 ScreenPointOf(const glm::vec3& world);

  // Routes the play controller's reward icons (PlayHooks::FlyReward, PlayHooks::FlyPayment)
  // through the bursts.
  static void InstallHook();
};
