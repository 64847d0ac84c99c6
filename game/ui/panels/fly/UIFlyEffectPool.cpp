/*
 * Lends out bursts by type and takes them back, keeping the parked ones in a PoolManager keyed by
 * type. Awake publishes the pool in a weak static reference that Instance reads, and OnDestroy
 * withdraws it. Get activates what it hands out and Release deactivates what it parks, so a
 * burst's active state follows whether it is in use.
 */
#include "game/ui/panels/fly/UIFlyEffectPool.h"

#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/LayoutLibrary.h"
#include "game/ui/framework/UIMgr.h"
#include "game/ui/panels/fly/UIFlyEffectItem.h"

namespace {
engine::WeakRef<UIFlyEffectPool>& Live() {
  static engine::WeakRef<UIFlyEffectPool> live;
  return live;
}
}  // namespace

// The maker calls done straight away rather than later, so Get has a new burst within the same
// call. The second function destroys the whole object, not just the component.
UIFlyEffectPool::UIFlyEffectPool()
    : pool([this](const FlyEffectType& type, std::function<void(engine::WeakRef<UIFlyEffectItem>)> done) {
             done(Create(type));
           },
           [this](const FlyEffectType&, engine::WeakRef<UIFlyEffectItem> item) {
             if (UIFlyEffectItem* i = item.Get()) GetScene().Destroy(&i->GetObject());
           }) {}

UIFlyEffectPool* UIFlyEffectPool::Instance() { return Live().Get(); }

void UIFlyEffectPool::Awake() { Live() = this; }

void UIFlyEffectPool::OnDestroy() {
  // Clears the reference only if it still names this pool; a newer pool may have registered since.
  if (Live().Get() == this) Live().Reset();
}

const char* UIFlyEffectPool::TypeName(FlyEffectType type) {
  switch (type) {
    case FlyEffectType::CoinFly: return "CoinFly";
    case FlyEffectType::DiaFly: return "DiaFly";
    case FlyEffectType::SkinFragFly: return "SkinFragFly";
    case FlyEffectType::StarFly: return "StarFly";
    case FlyEffectType::DollarFly: return "DollarFly";
    case FlyEffectType::TicketFly: return "TicketFly";
    case FlyEffectType::AmazonFly: return "AmazonFly";
    case FlyEffectType::EntityFragFly: return "EntityFragFly";
  }
  return "CoinFly";
}

std::string UIFlyEffectPool::AssetKey(FlyEffectType type) { return std::string("UI/Pool/") + TypeName(type); }

UIFlyEffectItem* UIFlyEffectPool::Create(FlyEffectType type) {
  UIMgr* mgr = UIMgr::Ins();
  if (!mgr) return nullptr;
  std::string error;
  engine::SceneObject* root = mgr->GetLayouts().Instantiate(AssetKey(type), GetScene(), &GetObject(), &error);
  if (!root) {
    CM_LOG_ERROR("FLY", "burst %s: %s", TypeName(type), error.c_str());
    return nullptr;
  }
  root->SetLayer(GetObject().GetLayer());
  auto* item = root->GetComponent<UIFlyEffectItem>();
  if (!item) {
    CM_LOG_ERROR("FLY", "burst %s has no UIFlyEffectItem", TypeName(type));
    // The instantiated object is useless without its component and would otherwise stay in the
    // scene as a child of the pool.
    GetScene().Destroy(root);
    return nullptr;
  }
  // The requested type wins: the burst releases itself under its own Type, so a mismatch would
  // park it among bursts of another type.
  if (item->Type != type) {
    CM_LOG_WARN("FLY", "burst layout %s declares another type", AssetKey(type).c_str());
    item->Type = type;
  }
  return item;
}

UIFlyEffectItem* UIFlyEffectPool::Get(FlyEffectType type) {
  UIFlyEffectItem* item = pool.Get(type).Get();
  if (item) item->GetObject().SetActive(true);
  return item;
}

void UIFlyEffectPool::Release(FlyEffectType type, UIFlyEffectItem* value) {
  if (!value) return;
  value->GetObject().SetActive(false);
  pool.Add(type, value);
}
