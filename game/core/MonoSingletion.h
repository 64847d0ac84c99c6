#pragma once
// Base of the managers that are components: T::Instance() returns the live instance, else an
// active T found in the scene (its Init() is not called: it sets itself up through Awake/Start),
// else a new object named after T carrying a new T, whose Init() runs once. A destroyed (or
// destroying) instance counts as absent. Main thread only.
//   class TimeManager : public MonoSingletion<TimeManager> { ... };
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WeakRef.h"

// T's name without namespaces or template arguments ("TimeManager").
std::string SingletionTypeName(const std::type_info& type);

template <class T>
// Kept as spelt (docs/names.md): the base every component singleton of the game names.
class MonoSingletion : public engine::Component {
 public:
  // In engine::Scene::Current(); nullptr (logged) when there is no current scene.
  static T* Instance() {
    engine::Scene* scene = engine::Scene::Current();
    if (!scene) {
      if (T* live = Live()) return live;
      CM_LOG_ERROR("CORE", "%s.Instance: no current scene", SingletionTypeName(typeid(T)).c_str());
      return nullptr;
    }
    return Instance(*scene);
  }

  static T* Instance(engine::Scene& scene) {
    if (T* live = Live(); live && &live->GetScene() == &scene) return live;
    if (T* found = scene.FindObjectOfType<T>(); found && !found->IsDestroying()) {
      m_instance = found;
      return found;
    }
    engine::SceneObject* object = scene.CreateObject(SingletionTypeName(typeid(T)));
    T* created = object->AddComponent<T>();
    m_instance = created;
    created->Init();
    return created;
  }

  // The instance if one is alive, without finding or creating one.
  static T* Existing() { return Live(); }

  // Set-up after creation on demand.
  virtual void Init() {}

 protected:
  MonoSingletion() = default;

  static inline engine::WeakRef<T> m_instance;

 private:
  static T* Live() {
    T* t = m_instance.Get();
    return t && !t->IsDestroying() && !t->GetObject().IsDestroying() ? t : nullptr;
  }
};
