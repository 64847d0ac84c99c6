/*
 * Static front end that turns calls on objects, components or plain getter/setter pairs into calls
 * on a scene's TweenSystem. The target picks the scene, the scene gives the system, and the system
 * makes the tween and owns its state; nothing is stored here. Object tweens share one template
 * that binds a Transform getter and setter, while the other calls forward their arguments. Without
 * a system, creation calls return a default handle and kill calls return 0.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/Component.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {
// A null scene falls back to Scene::Current(), which may be null as well. That case and a scene
// without a system both end in the warning and nullptr, so callers test the result.
TweenSystem* SystemOf(Scene* scene) {
  if (!scene) scene = Scene::Current();
  TweenSystem* system = scene ? TweenSystem::Of(*scene) : nullptr;
  if (!system) CM_LOG_WARN("TWEEN", "no TweenSystem in the scene; the tween call does nothing");
  return system;
}

// Transform tweens: the setter captures only the transform, so std::function keeps it inline.
template <class T>
Tween TransformTween(SceneObject* object, const T& end, float duration, T (*get)(const Transform&),
                     void (*set)(Transform&, const T&)) {
  // Tested before Find, because a null object makes an empty target: Find would then settle for
  // the current scene's system and GetTransform would be called on null.
  if (!object) return Tween();
  TweenSystem* system = Tweens::Find(object);
  if (!system) return Tween();
  Transform* transform = &object->GetTransform();
  // Quaternions need ToRotation's spherical interpolation; To covers only floats and vectors. Both
  // branches hold a raw Transform pointer, so the object is also passed as target to end the tween
  // when it is destroyed.
  if constexpr (std::is_same_v<T, glm::quat>) {
    return system->ToRotation([transform, get] { return get(*transform); },
                              [transform, set](glm::quat q) { set(*transform, q); }, end, duration, object);
  } else {
    return system->To<T>([transform, get] { return get(*transform); },
                         [transform, set](T v) { set(*transform, v); }, end, duration, object);
  }
}
}  // namespace

// An object wins over a component. An empty target, or one built from a null pointer, uses the
// current scene.
TweenSystem* Tweens::Find(TweenTarget target) {
  if (target.object) return SystemOf(&target.object->GetScene());
  if (target.component) return SystemOf(&target.component->GetScene());
  return SystemOf(nullptr);
}

Tween Tweens::Move(SceneObject* object, const glm::vec3& worldPosition, float duration) {
  // T is spelled out because it can't be deduced from a lambda; once it is fixed, the captureless
  // lambdas convert to the plain function pointers the template takes.
  return TransformTween<glm::vec3>(
      object, worldPosition, duration, [](const Transform& t) { return t.GetPosition(); },
      [](Transform& t, const glm::vec3& v) { t.SetPosition(v); });
}

Tween Tweens::MoveLocal(SceneObject* object, const glm::vec3& localPosition, float duration) {
  return TransformTween<glm::vec3>(
      object, localPosition, duration, [](const Transform& t) { return t.GetLocalPosition(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); });
}

Tween Tweens::Scale(SceneObject* object, const glm::vec3& localScale, float duration) {
  return TransformTween<glm::vec3>(
      object, localScale, duration, [](const Transform& t) { return t.GetLocalScale(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); });
}

Tween Tweens::Scale(SceneObject* object, float uniformScale, float duration) {
  return Scale(object, glm::vec3(uniformScale), duration);
}

Tween Tweens::Rotate(SceneObject* object, const glm::quat& worldRotation, float duration) {
  return TransformTween<glm::quat>(
      object, worldRotation, duration, [](const Transform& t) { return t.GetRotation(); },
      [](Transform& t, const glm::quat& q) { t.SetRotation(q); });
}

Tween Tweens::RotateLocal(SceneObject* object, const glm::quat& localRotation, float duration) {
  return TransformTween<glm::quat>(
      object, localRotation, duration, [](const Transform& t) { return t.GetLocalRotation(); },
      [](Transform& t, const glm::quat& q) { t.SetLocalRotation(q); });
}

// Each angle moves as a plain number: from a reading of 350 to 10 it turns back through 340
// degrees, where Rotate would take the 20 degree way.
Tween Tweens::RotateEuler(SceneObject* object, const glm::vec3& worldDegrees, float duration) {
  return TransformTween<glm::vec3>(
      object, worldDegrees, duration, [](const Transform& t) { return t.GetEulerAngles(); },
      [](Transform& t, const glm::vec3& v) { t.SetEulerAngles(v); });
}

Tween Tweens::RotateLocalEuler(SceneObject* object, const glm::vec3& localDegrees, float duration) {
  return TransformTween<glm::vec3>(
      object, localDegrees, duration, [](const Transform& t) { return t.GetLocalEulerAngles(); },
      [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); });
}

Tween Tweens::Path(SceneObject* object, const std::vector<glm::vec3>& waypoints, float duration, PathType type,
                   bool local) {
  if (!object) return Tween();
  TweenSystem* system = Find(object);
  if (!system) return Tween();
  Transform* t = &object->GetTransform();
  // Getter and setter must use the same space as the waypoints, since the value read at the start
  // becomes the path's first point.
  if (local)
    return system->ToPath([t] { return t->GetLocalPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); },
                          waypoints.data(), waypoints.size(), duration, type, object);
  return system->ToPath([t] { return t->GetPosition(); }, [t](glm::vec3 p) { t->SetPosition(p); }, waypoints.data(),
                        waypoints.size(), duration, type, object);
}

Tween Tweens::ToRotation(std::function<glm::quat()> get, std::function<void(glm::quat)> set, const glm::quat& end,
                         float duration, TweenTarget target) {
  TweenSystem* system = Find(target);
  return system ? system->ToRotation(std::move(get), std::move(set), end, duration, target) : Tween();
}

// Without a system the callback is dropped and never runs.
Tween Tweens::DelayedCall(float delay, std::function<void()> callback, TweenTarget target) {
  TweenSystem* system = Find(target);
  return system ? system->DelayedCall(delay, std::move(callback), target) : Tween();
}

Sequence Tweens::CreateSequence(TweenTarget target) {
  TweenSystem* system = Find(target);
  return system ? system->CreateSequence(target) : Sequence();
}

// Asks TweenSystem::Of directly instead of Find, so a null target returns 0 rather than reaching
// the current scene, and a scene without a system logs no warning.
int Tweens::KillTarget(SceneObject* target, bool complete) {
  TweenSystem* system = target ? TweenSystem::Of(target->GetScene()) : nullptr;
  return system ? system->KillTarget(target, complete) : 0;
}

int Tweens::KillTarget(Component* target, bool complete) {
  TweenSystem* system = target ? TweenSystem::Of(target->GetScene()) : nullptr;
  return system ? system->KillTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete, Scene* scene) {
  TweenSystem* system = SystemOf(scene);
  return system ? system->KillAll(complete) : 0;
}

void Tweens::PauseAll(Scene* scene) {
  if (TweenSystem* system = SystemOf(scene)) system->PauseAll();
}

void Tweens::PlayAll(Scene* scene) {
  if (TweenSystem* system = SystemOf(scene)) system->PlayAll();
}

}  // namespace engine
