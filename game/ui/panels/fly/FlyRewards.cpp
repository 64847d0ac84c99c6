/*
 * Turns a reward into a burst of icons and pays it through the ledger when the burst lands.
 * DecideAndFly records the payment and passes its id to FlyPayment, which looks it up among the
 * pending ones, picks the icons and calls Start with a landing action from SettleOnLanding. Start
 * finds the target counter and hands the burst to a pooled item, or runs the landing action at
 * once when it cannot fly. Payment therefore depends on that action being passed along intact.
 * InstallHook connects the play controller to the same route.
 */
#include "game/ui/panels/fly/FlyRewards.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/data/MyUserData.h"
#include "game/play/DiceCtrlCenter.h"
#include "game/play/PlayViews.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/panels/fly/UIFlyEffectItem.h"
#include "game/ui/panels/fly/UIFlyEffectPool.h"
#include "game/ui/panels/main/UIMainPanel.h"

namespace {
// Several types share a target: gems and tickets fly to the gem counter, skin fragments and stars
// to the left ad button.
engine::SceneObject* TargetObject(const UIMainPanel& main, FlyEffectType type) {
  switch (type) {
    case FlyEffectType::CoinFly: return main.CoinImg.Get();
    case FlyEffectType::DiaFly:
    case FlyEffectType::TicketFly: return main.DiaImg.Get();
    case FlyEffectType::DollarFly: return main.DollarImg.Get();
    case FlyEffectType::AmazonFly: return main.AmazonImg.Get();
    case FlyEffectType::SkinFragFly:
    case FlyEffectType::StarFly: return main.LeftAdBtn.Get();
    case FlyEffectType::EntityFragFly: return main.EntityBtn.Get();
  }
  // Reached only by a value outside the enum; null makes TargetOf report no target.
  return nullptr;
}
}  // namespace

std::optional<glm::vec3> FlyRewards::TargetOf(FlyEffectType type) {
  UIMainPanel* main = UIMainPanel::Current();
  engine::SceneObject* target = main ? TargetObject(*main, type) : nullptr;
  if (!target) return std::nullopt;
  // The rect is synchronised before its position is read, so that the icons aim at where the
  // counter is now.
  if (auto* rect = engine::ui::RectTransform::Find(*target)) rect->Sync();
  return target->GetTransform().GetPosition();
}

glm::vec3 FlyRewards::ScreenPointOf(const glm::vec3& world) {
  engine::Scene* scene = engine::Scene::Current();
  PlayCamera* camera = scene ? scene->FindObjectOfType<PlayCamera>() : nullptr;
  UIMgr* mgr = UIMgr::Ins();
  engine::ui::Canvas* canvas = mgr ? mgr->Canvas.Get() : nullptr;
  // Both the camera and the canvas size are needed for the projection; without either, the point
  // comes back unchanged.
  if (!camera || !canvas) return world;
  engine::Viewport viewport;
  viewport.width = canvas->GetScreenSize().x;
  viewport.height = canvas->GetScreenSize().y;
  const glm::vec3 screen = camera->Get().WorldToScreen(world, viewport);
  // The depth is dropped, because the result is used as a flat position in the UI.
  return {screen.x, screen.y, 0.0f};
}

void FlyRewards::Start(FlyEffectType type, const glm::vec3& pos, bool isUI, std::function<void()> onArrive) {
  UIFlyEffectPool* pool = UIFlyEffectPool::Instance();
  const std::optional<glm::vec3> target = TargetOf(type);
  // The item is null in three cases: no pool, no target on the main screen, or nothing handed out
  // by the pool.
  UIFlyEffectItem* item = pool && target ? pool->Get(type) : nullptr;
  if (!item) {
    // The callback must run here too. It usually carries the settlement, and without this call the
    // payment would stay pending although no icon is under way.
    if (onArrive) onArrive();
    return;
  }
  if (isUI)
    item->UIFly(pos, *target, std::move(onArrive));
  else
    item->Fly(pos, *target, std::move(onArrive));
}

namespace {
std::optional<Payment> FindPending(int32_t id) {
  // Decide returns 0 for a refused payment, so ids of 0 and below are turned away without a
  // search.
  if (id <= 0) return std::nullopt;
  // The match is returned as a copy, so it stays valid when the ledger's pending list changes.
  for (const Payment& p : MyUserData::Instance().Ledger().Pending())
    if (p.id == id) return p;
  return std::nullopt;
}
}  // namespace

std::optional<FlyEffectType> FlyRewards::FlyTypeOf(PaymentKind kind) {
  switch (kind) {
    case PaymentKind::Coin: return FlyEffectType::CoinFly;
    case PaymentKind::Dia: return FlyEffectType::DiaFly;
    case PaymentKind::Dollar: return FlyEffectType::DollarFly;
    case PaymentKind::Amazon: return FlyEffectType::AmazonFly;
    case PaymentKind::Star: return FlyEffectType::StarFly;
    case PaymentKind::Ticket: return FlyEffectType::TicketFly;
    case PaymentKind::SkinFragment: return FlyEffectType::SkinFragFly;
    case PaymentKind::EntityFragment: return FlyEffectType::EntityFragFly;
    // Scratch cards have no icons; FlyPayment answers this null by settling at once.
    case PaymentKind::ScratchCard: return std::nullopt;
  }
  return std::nullopt;
}

std::function<void()> FlyRewards::SettleOnLanding(int32_t ledgerId, std::function<void()> then) {
  // Nothing is settled when this is called, only when the returned function runs. It settles
  // first, so that then already sees the reward paid. The id and then are held by the function
  // itself, so it can outlive the caller.
  return [ledgerId, then = std::move(then)] {
    MyUserData::Instance().Ledger().Settle(ledgerId);
    if (then) then();
  };
}

void FlyRewards::FlyPayment(int32_t ledgerId, const glm::vec3& pos, bool isUI, std::function<void()> onArrive) {
  const std::optional<Payment> payment = FindPending(ledgerId);
  if (!payment) {
    CM_LOG_WARN("FLY", "payment %d is not pending; nothing flies", ledgerId);
    // The caller's callback still runs, so a sequence waiting for the landing carries on, but
    // nothing is settled a second time.
    if (onArrive) onArrive();
    return;
  }
  const std::optional<FlyEffectType> type = FlyTypeOf(payment->kind);
  if (!type) {
    // The trailing call runs the landing action on the spot: the payment is settled and onArrive
    // follows, with no flight between.
    SettleOnLanding(ledgerId, std::move(onArrive))();
    return;
  }
  // If Start cannot fly, for example with no main screen open, it runs this action immediately, so
  // the payment is settled either way.
  Start(*type, pos, isUI, SettleOnLanding(ledgerId, std::move(onArrive)));
}

void FlyRewards::FlyPayment(FlyEffectType type, int32_t ledgerId, const glm::vec3& pos, bool isUI,
                            std::function<void()> onArrive) {
  // Here the lookup only confirms that the payment is pending. The icons come from type, so the
  // payment's own kind plays no part.
  if (!FindPending(ledgerId)) {
    CM_LOG_WARN("FLY", "payment %d is not pending; nothing flies", ledgerId);
    if (onArrive) onArrive();
    return;
  }
  Start(type, pos, isUI, SettleOnLanding(ledgerId, std::move(onArrive)));
}

int32_t FlyRewards::DecideAndFly(PaymentKind kind, double amount, const std::string& reason, const glm::vec3& pos,
                                 bool isUI, const PaymentTarget& target) {
  // The payment is recorded before any icon starts, since FlyPayment only accepts an id it finds
  // pending. If Decide returned 7, payment 7 would be settled on landing and 7 returned; a 0 skips
  // the flight.
  const int32_t id = MyUserData::Instance().Ledger().Decide(kind, amount, reason, target);
  if (id != 0) FlyPayment(id, pos, isUI);
  return id;
}

void FlyRewards::CreateUICoinFlyEffect(int num, const glm::vec3& pos, bool isUI) {
  // Zero and negative amounts never reach the ledger; the sibling calls with an amount keep the
  // same rule.
  if (num > 0) DecideAndFly(PaymentKind::Coin, num, "coin icons", pos, isUI);
}

void FlyRewards::CreateUIDollarFlyEffect(float num, const glm::vec3& pos, bool isUI) {
  if (num > 0.0f) DecideAndFly(PaymentKind::Dollar, num, "dollar icons", pos, isUI);
}

void FlyRewards::CreateUIDiaFlyEffect(int num, const glm::vec3& pos, bool isUI) {
  if (num > 0) DecideAndFly(PaymentKind::Dia, num, "gem icons", pos, isUI);
}

void FlyRewards::CreateUIAmazonFlyEffect(float num, const glm::vec3& pos, bool isUI) {
  if (num > 0.0f) DecideAndFly(PaymentKind::Amazon, num, "gift-card icons", pos, isUI);
}

// No ledger entry is made and no landing action is passed, so calling this alone pays nothing.
void FlyRewards::CreateUISkinFragFlyEffect(const glm::vec3& pos) { Start(FlyEffectType::SkinFragFly, pos, true, nullptr); }

void FlyRewards::CreateUIStarFlyEffect(const glm::vec3& pos) { Start(FlyEffectType::StarFly, pos, true, nullptr); }

void FlyRewards::CreateUITicketFlyEffect(const glm::vec3& pos, int number) {
  if (number > 0) DecideAndFly(PaymentKind::Ticket, number, "ticket icons", pos, true);
}

void FlyRewards::CreateUIEntityFlyEffect(const glm::vec3& pos, int entityType, float number) {
  if (number > 0.0f)
    DecideAndFly(PaymentKind::EntityFragment, number, "prize fragment icons", pos, true, PaymentTarget{entityType, ""});
}

void FlyRewards::InstallHook() {
  // FlyPayment is overloaded and has a default argument, so a lambda is used to select the form
  // that takes the icons from the payment's kind.
  PlayHooks::FlyPayment = [](int32_t ledgerId, const glm::vec3& pos, bool isUI) { FlyPayment(ledgerId, pos, isUI); };
  PlayHooks::FlyReward = [](FlyEffectType type, float amount, const glm::vec3& pos, bool isUI) {
    switch (type) {
      // Coins, gems and tickets are whole numbers, so the cast cuts the fraction: 2.9 pays 2, and
      // 0.8 becomes 0, which the callee's guard ignores. Dollars and gift cards keep their
      // fraction.
      case FlyEffectType::CoinFly: CreateUICoinFlyEffect(static_cast<int>(amount), pos, isUI); break;
      case FlyEffectType::DiaFly: CreateUIDiaFlyEffect(static_cast<int>(amount), pos, isUI); break;
      case FlyEffectType::DollarFly: CreateUIDollarFlyEffect(amount, pos, isUI); break;
      case FlyEffectType::AmazonFly: CreateUIAmazonFlyEffect(amount, pos, isUI); break;
      case FlyEffectType::SkinFragFly: CreateUISkinFragFlyEffect(pos); break;
      case FlyEffectType::StarFly: CreateUIStarFlyEffect(pos); break;
      case FlyEffectType::TicketFly: CreateUITicketFlyEffect(pos, static_cast<int>(amount)); break;
      // The hook carries no prize kind; prize fragments come through CreateUIEntityFlyEffect.
      case FlyEffectType::EntityFragFly: Start(type, pos, isUI, nullptr); break;
    }
  };
}
