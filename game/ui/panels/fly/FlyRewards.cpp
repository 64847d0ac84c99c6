#include "game/ui/panels/fly/FlyRewards.h"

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
  return nullptr;
}
}  // namespace

std::optional<glm::vec3> FlyRewards::TargetOf(FlyEffectType type) {
  UIMainPanel* main = UIMainPanel::Current();
  engine::SceneObject* target = main ? TargetObject(*main, type) : nullptr;
  if (!target) return std::nullopt;
  if (auto* rect = engine::ui::RectTransform::Find(*target)) rect->Sync();
  return target->GetTransform().GetPosition();
}

glm::vec3 FlyRewards::ScreenPointOf(const glm::vec3& world) {
  engine::Scene* scene = engine::Scene::Current();
  PlayCamera* camera = scene ? scene->FindObjectOfType<PlayCamera>() : nullptr;
  UIMgr* mgr = UIMgr::Ins();
  engine::ui::Canvas* canvas = mgr ? mgr->Canvas.Get() : nullptr;
  if (!camera || !canvas) return world;
  engine::Viewport viewport;
  viewport.width = canvas->GetScreenSize().x;
  viewport.height = canvas->GetScreenSize().y;
  const glm::vec3 screen = camera->Get().WorldToScreen(world, viewport);
  return {screen.x, screen.y, 0.0f};
}

void FlyRewards::Start(FlyEffectType type, const glm::vec3& pos, bool isUI, std::function<void()> onArrive) {
  UIFlyEffectPool* pool = UIFlyEffectPool::Instance();
  const std::optional<glm::vec3> target = TargetOf(type);
  UIFlyEffectItem* item = pool && target ? pool->Get(type) : nullptr;
  if (!item) {
    if (onArrive) onArrive();
    return;
  }
  if (isUI)
    item->UIFly(pos, *target, std::move(onArrive));
  else
    item->Fly(pos, *target, std::move(onArrive));
}

void FlyRewards::CreateUICoinFlyEffect(int num, const glm::vec3& pos, bool isUI) {
  Start(FlyEffectType::CoinFly, pos, isUI, [num] { MyUserData::Instance().ChangeCoin(num); });
}

void FlyRewards::CreateUIDollarFlyEffect(float num, const glm::vec3& pos, bool isUI) {
  Start(FlyEffectType::DollarFly, pos, isUI, [num] { MyUserData::Instance().ChangeDollar(num); });
}

void FlyRewards::CreateUIDiaFlyEffect(int num, const glm::vec3& pos, bool isUI) {
  Start(FlyEffectType::DiaFly, pos, isUI, [num] { MyUserData::Instance().ChangeDia(num); });
}

void FlyRewards::CreateUIAmazonFlyEffect(float num, const glm::vec3& pos, bool isUI) {
  Start(FlyEffectType::AmazonFly, pos, isUI, [num] { MyUserData::Instance().ChangeAmazon(num); });
}

void FlyRewards::CreateUISkinFragFlyEffect(const glm::vec3& pos) { Start(FlyEffectType::SkinFragFly, pos, true, nullptr); }

void FlyRewards::CreateUIStarFlyEffect(const glm::vec3& pos) { Start(FlyEffectType::StarFly, pos, true, nullptr); }

void FlyRewards::CreateUITicketFlyEffect(const glm::vec3& pos, int number) {
  Start(FlyEffectType::TicketFly, pos, true, [number] { MyUserData::Instance().ChangeTicket(number); });
}

void FlyRewards::CreateUIEntityFlyEffect(const glm::vec3& pos, int entityType, float number) {
  Start(FlyEffectType::EntityFragFly, pos, true,
        [entityType, number] { MyUserData::Instance().AddEntityFragmentCount(entityType, number); });
}

void FlyRewards::InstallHook() {
  PlayHooks::FlyReward = [](FlyEffectType type, float amount, const glm::vec3& pos, bool isUI) {
    switch (type) {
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
