#pragma once
// Base of every behaviour attached to a scene object.
//
// Lifecycle (one order, kept everywhere):
//   Awake      once, when the component exists on an object that is active in the hierarchy
//              (at AddComponent, or later when the object first becomes active)
//   OnEnable   each time it becomes live (enabled and its object active in the hierarchy)
//   Start      once, before its first FixedUpdate/Update, at the start of the next frame phase
//   FixedUpdate each fixed step (0.02 s of scaled time) while live, before physics steps
//   Update     once per frame while live
//   LateUpdate once per frame while live, after delayed actions and tweens
//   OnDisable  each time it stops being live (disabled, object deactivated, or destroyed)
//   OnDestroy  once, at the end of the frame in which it or its object was destroyed
// Activation runs parent first; destruction runs children first.
#include <cstdint>
#include <string>

#include "engine/scene/WeakRef.h"

namespace engine {

namespace detail {
// Set by Component's own empty FixedUpdate/Update/LateUpdate: the scene learns which component
// types keep them and stops calling that phase on them (most components have no per-frame work).
inline thread_local bool g_phaseUnheard = false;
}  // namespace detail

class Scene;
class SceneObject;
class Transform;

class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  SceneObject& GetObject() const { return *m_object; }
  Transform& GetTransform() const;
  Scene& GetScene() const;

  bool IsEnabled() const { return m_enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed yet.
  bool IsActiveAndEnabled() const { return m_live; }
  bool IsDestroying() const { return m_destroyRequested; }

  template <class T>
  T* GetComponent() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() { detail::g_phaseUnheard = true; }
  virtual void Update() { detail::g_phaseUnheard = true; }
  virtual void LateUpdate() { detail::g_phaseUnheard = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class Scene;
  friend class SceneObject;

  SceneObject* m_object = nullptr;
  bool m_enabled = true;
  bool m_live = false;
  bool m_awoken = false;
  bool m_started = false;
  bool m_startQueued = false;
  bool m_destroyRequested = false;
  bool m_destroyed = false;
  int m_updateIndex = -1;
  uint8_t m_phases = 0;  // the per-frame phases the scene still calls; 0 until it first goes live
};

}  // namespace engine

#include "engine/scene/SceneObject.h"

namespace engine {
template <class T>
T* Component::GetComponent() const {
  return m_object->GetComponent<T>();
}
}  // namespace engine
