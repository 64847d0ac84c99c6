#pragma once
// Particle effects shown by name for a limited time and recycled through a keyed pool.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/WeakRef.h"
#include "game/core/MonoSingletion.h"
#include "game/services/PoolManager.h"

struct EffectPoolItem {
  std::string name;
  engine::WeakRef<engine::SceneObject> model;
  bool isRemove = false;
  float timer = 0.0f;
  bool isAwals = false;
};

class EffectsPool : public MonoSingletion<EffectsPool> {
 public:
  EffectsPool();
  static EffectsPool* Instance() { return MonoSingletion<EffectsPool>::Instance(); }

  // Shows the effect `name` ("Effect/<name>") for `time` seconds, attached to `parent` if given.
  EffectPoolItem* CreateEffectByName(float time, const std::string& name, engine::SceneObject* parent, bool isAlways,
                                     bool isOnlyOne);
  const std::vector<std::shared_ptr<EffectPoolItem>>& InUse() const { return curobjList; }

  PoolManager<std::string, std::shared_ptr<EffectPoolItem>> objectPool;
  std::vector<std::shared_ptr<EffectPoolItem>> curobjList;
  std::map<std::string, std::shared_ptr<EffectPoolItem>> curEffects;

 protected:
  void Update() override;
};
