#pragma once
#include <cstdint>
// The scene: owns its objects, steps their components and systems, and holds the frame's time,
// the one random source, the wall clock and the delayed actions. See Component.h for the
// lifecycle and SceneSystem.h for the frame order.
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Random.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneSystem.h"
#include "engine/scene/Time.h"
#include "engine/scene/WallClock.h"

namespace engine {

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the running game plays in (set by the app; tests set their own or leave it null).
  static Scene* Current();
  void MakeCurrent();

  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Deferred to the end of the frame; children go with their parent.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Destroys everything now (shutdown, tests). Runs OnDisable/OnDestroy.
  void Clear();

  // A root object by name, or an object by path "Root/Child/Leaf". Active objects only.
  SceneObject* Find(std::string_view nameOrPath) const;
  const std::vector<SceneObject*>& GetRoots() const { return m_roots; }
  // Goes up whenever an object is made, destroyed, re-parented or switched on or off, or a
  // component is added, destroyed, enabled or disabled: the UI's layout pass reads it to tell
  // whether a tree may have changed since it last ran.
  uint64_t GetStructureVersion() const { return m_structureVersion; }
  void NoteStructureChange() { ++m_structureVersion; }
  size_t GetObjectCount() const { return m_objects.size(); }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (const auto& o : m_objects)
      if ((includeInactive || o->IsActiveInHierarchy()) && !o->IsDestroying())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const auto& o : m_objects)
      if ((includeInactive || o->IsActiveInHierarchy()) && !o->IsDestroying()) o->GetComponents<T>(out);
  }

  // One frame of `unscaledDeltaTime` real seconds.
  void Step(float unscaledDeltaTime);

  Time& GetTime() { return m_time; }
  const Time& GetTime() const { return m_time; }
  void SetTimeScale(float scale) { m_time.timeScale = scale < 0.0f ? 0.0f : scale; }
  Random& GetRandom() { return m_random; }
  WallClock& GetClock() { return *m_clock; }
  void SetClock(std::unique_ptr<WallClock> clock) { m_clock = std::move(clock); }
  Scheduler& GetScheduler() { return m_scheduler; }

  // Systems are created once and owned by the scene; `order` sorts their calls (low first).
  template <class T, class... Args>
  T& AddSystem(int order, Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    RegisterSystem(std::type_index(typeid(T)), std::move(system), order);
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    auto it = m_systemByType.find(std::type_index(typeid(T)));
    return it == m_systemByType.end() ? nullptr : static_cast<T*>(it->second);
  }

 private:
  uint64_t m_structureVersion = 0;
  friend class SceneObject;
  friend class Component;

  void RegisterSystem(std::type_index type, std::unique_ptr<SceneSystem> system, int order);
  void OnComponentLive(Component& c);
  void OnComponentNotLive(Component& c);
  void RunPendingStarts();
  void ProcessDestroyQueue();
  void DestroyObjectNow(SceneObject* object);
  void DestroyComponentNow(Component* component);
  void AddRoot(SceneObject* o);
  void RemoveRoot(SceneObject* o);
  void CompactUpdateList();
  // One per-frame phase over the update list; a component whose type keeps the phase's empty
  // default leaves it, and its type is remembered so later ones never join.
  void RunPhase(uint8_t phase, void (Component::*call)());
  static constexpr uint8_t kFixedPhase = 1, kUpdatePhase = 2, kLatePhase = 4;
  static constexpr uint8_t kAllPhases = kFixedPhase | kUpdatePhase | kLatePhase;

  std::vector<std::unique_ptr<SceneObject>> m_objects;
  std::vector<SceneObject*> m_roots;
  std::vector<Component*> m_updateList;
  std::unordered_map<std::type_index, uint8_t> m_phasesByType;  // what each type was found to use
  bool m_updateListDirty = false;
  std::vector<WeakRef<Component>> m_startQueue;
  std::vector<WeakRef<SceneObject>> m_destroyObjects;
  std::vector<WeakRef<Component>> m_destroyComponents;

  struct SystemEntry {
    int order;
    std::unique_ptr<SceneSystem> system;
  };
  std::vector<SystemEntry> m_systems;
  std::unordered_map<std::type_index, SceneSystem*> m_systemByType;

  Time m_time;
  Random m_random;
  std::unique_ptr<WallClock> m_clock;
  Scheduler m_scheduler;
  bool m_clearing = false;
};

}  // namespace engine
