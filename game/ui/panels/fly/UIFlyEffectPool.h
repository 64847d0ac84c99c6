#pragma once
// The pools of reward-icon bursts, one per FlyEffectType, on the flying-icon window. A type with
// no parked burst makes a new one from the layout "UI/Pool/<TypeName>" as a child of the pool's
// object, so bursts draw on the flying-icon layer above ordinary windows.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "game/play/FlyEffectType.h"
#include "game/services/PoolManager.h"

class UIFlyEffectItem;

class UIFlyEffectPool : public engine::Component {
 public:
  UIFlyEffectPool();

  // The live pool, or nullptr before the flying-icon window is open.
  static UIFlyEffectPool* Instance();

  // A burst of that type, active; nullptr when its layout cannot be made.
  UIFlyEffectItem* Get(FlyEffectType type);
  // Parks a burst (inactive) for the next Get of its type.
  void Release(FlyEffectType type, UIFlyEffectItem* value);
  size_t ParkedCount(FlyEffectType type) const { return pool.Count(type); }

  // "CoinFly" ... "EntityFragFly".
  static const char* TypeName(FlyEffectType type);
  // "UI/Pool/<TypeName>".
  static std::string AssetKey(FlyEffectType type);

  PoolManager<FlyEffectType, engine::WeakRef<UIFlyEffectItem>> pool;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  UIFlyEffectItem* Create(FlyEffectType type);
};
