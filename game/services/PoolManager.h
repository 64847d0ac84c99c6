#pragma once
// Pools by key (cubes by number, effects by name, flying icons by kind): one ObjectPool per key,
// made when the key is first used. The keyed create and destroy functions receive the key.
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"
#include "game/services/ObjectPool.h"

template <class K, class V>
class PoolManager {
 public:
  using Callback = std::function<void(V)>;
  using CreateFun = std::function<void(const K&, Callback)>;
  using DestroyFun = std::function<void(const K&, V)>;

  explicit PoolManager(CreateFun create = nullptr, DestroyFun destroy = nullptr)
      : creatFun(std::move(create)), destroyFun(std::move(destroy)) {}
  // The key pools call back into this manager.
  PoolManager(const PoolManager&) = delete;
  PoolManager& operator=(const PoolManager&) = delete;

  // V{} when the key has no pool yet and there is no create function.
  V Get(const K& key) {
    ObjectPool<V>* p = PoolFor(key, false);
    return p ? p->Get() : V{};
  }
  void GetAsync(const K& key, Callback callback) {
    if (!callback) return;
    if (ObjectPool<V>* p = PoolFor(key, false)) {
      p->GetAsync(std::move(callback));
    } else {
      callback(V{});
    }
  }
  void Add(const K& key, V value) { PoolFor(key, true)->Add(std::move(value)); }

  // The limit of pools made from now on; existing pools keep theirs.
  void SetMaxLimit(int v) { maxLimit = v; }
  void Clear(const K& key) {
    auto it = pools.find(key);
    if (it == pools.end()) return;
    it->second.Clear();
    pools.erase(key);
  }
  void ClearAll() {
    for (auto& [key, pool] : pools) pool.Clear();
    pools.clear();
  }

  bool HasPool(const K& key) const { return pools.find(key) != pools.end(); }
  size_t Count(const K& key) const {
    auto it = pools.find(key);
    return it == pools.end() ? 0 : it->second.Count();
  }

 private:
  ObjectPool<V>* PoolFor(const K& key, bool always) {
    auto it = pools.find(key);
    if (it != pools.end()) return &it->second;
    if (!always && !creatFun) return nullptr;
    auto create = [this, key](Callback done) {
      if (creatFun) {
        creatFun(key, std::move(done));
      } else {
        done(V{});
      }
    };
    auto destroy = [this, key](V value) {
      if (destroyFun) destroyFun(key, std::move(value));
    };
    auto [inserted, ok] = pools.try_emplace(key, std::move(create), std::move(destroy));
    inserted->second.SetMaxLimit(maxLimit);
    return &inserted->second;
  }

  int maxLimit = INT_MAX;
  std::map<K, ObjectPool<V>> pools;
  CreateFun creatFun;
  DestroyFun destroyFun;
};

// Makes one scene object of a prefab in the given scene.
using PrefabFactory = std::function<engine::SceneObject*(engine::Scene&)>;

// Keyed pools of scene objects made by a prefab factory per key; objects over the limit, and
// everything cleared, are destroyed through the scene. Parked objects are held weakly, so one
// destroyed by the scene while parked (its parent went, the scene was cleared) is never handed out.
template <class K>
class ScenePoolManager {
 public:
  explicit ScenePoolManager(engine::Scene& scene)
      : m_scene(scene),
        m_pools([this](const K& key, Callback done) { done(Create(key)); },
                [this](const K&, engine::WeakRef<engine::SceneObject> object) {
                  if (engine::SceneObject* o = object.Get()) m_scene.Destroy(o);
                }) {}
  ScenePoolManager(const ScenePoolManager&) = delete;
  ScenePoolManager& operator=(const ScenePoolManager&) = delete;

  void SetPrefab(const K& key, PrefabFactory factory) { m_prefabs[key] = std::move(factory); }
  bool HasPrefab(const K& key) const { return m_prefabs.find(key) != m_prefabs.end(); }

  // A parked object of the key, else a new one from its prefab; nullptr without a prefab.
  engine::SceneObject* Get(const K& key) { return m_pools.Get(key).Get(); }
  void Add(const K& key, engine::SceneObject* object) {
    if (object) m_pools.Add(key, object);
  }
  void SetMaxLimit(int v) { m_pools.SetMaxLimit(v); }
  void Clear(const K& key) { m_pools.Clear(key); }
  void ClearAll() { m_pools.ClearAll(); }
  size_t Count(const K& key) const { return m_pools.Count(key); }

 private:
  using Callback = std::function<void(engine::WeakRef<engine::SceneObject>)>;
  engine::SceneObject* Create(const K& key) {
    auto it = m_prefabs.find(key);
    return it == m_prefabs.end() || !it->second ? nullptr : it->second(m_scene);
  }

  engine::Scene& m_scene;
  std::map<K, PrefabFactory> m_prefabs;
  PoolManager<K, engine::WeakRef<engine::SceneObject>> m_pools;
};
