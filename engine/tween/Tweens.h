#pragma once
// Making tweens. Each call finds the TweenSystem of the target's scene (or of Scene::Current()
// when there is no target) and returns a dead handle, with a warning, when there is none.
// Object tweens take the object as their target, so they end quietly when it is destroyed; pass
// the owning component (or object) as `target` to the getter/setter forms for the same safety.
#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

class Scene;
class SceneObject;

class Tweens {
 public:
  Tweens() = delete;

  static Tween Move(SceneObject* object, const glm::vec3& worldPosition, float duration);
  static Tween MoveLocal(SceneObject* object, const glm::vec3& localPosition, float duration);
  static Tween Scale(SceneObject* object, const glm::vec3& localScale, float duration);
  static Tween Scale(SceneObject* object, float uniformScale, float duration);
  // Quaternion rotations, interpolated the shorter way round.
  static Tween Rotate(SceneObject* object, const glm::quat& worldRotation, float duration);
  static Tween RotateLocal(SceneObject* object, const glm::quat& localRotation, float duration);
  // Euler rotations in degrees, interpolated per axis (with SetRelative, (0, 360, 0) spins once).
  static Tween RotateEuler(SceneObject* object, const glm::vec3& worldDegrees, float duration);
  static Tween RotateLocalEuler(SceneObject* object, const glm::vec3& localDegrees, float duration);
  // Through the waypoints from where the object is when the tween starts.
  static Tween Path(SceneObject* object, const std::vector<glm::vec3>& waypoints, float duration,
                    PathType type = PathType::Linear, bool local = false);

  // Any value through a getter/setter pair. T: float, glm::vec2, glm::vec3 or glm::vec4 (colours).
  template <class T>
  static Tween To(std::type_identity_t<std::function<T()>> get, std::type_identity_t<std::function<void(T)>> set,
                  const T& end, float duration, TweenTarget target = {}) {
    TweenSystem* system = Find(target);
    return system ? system->To<T>(std::move(get), std::move(set), end, duration, target) : Tween();
  }
  static Tween ToRotation(std::function<glm::quat()> get, std::function<void(glm::quat)> set, const glm::quat& end,
                          float duration, TweenTarget target = {});
  static Tween DelayedCall(float delay, std::function<void()> callback, TweenTarget target = {});
  static Sequence CreateSequence(TweenTarget target = {});

  // Top-level tweens of the target (in the target's scene). Returns how many were killed.
  static int KillTarget(SceneObject* target, bool complete = false);
  static int KillTarget(Component* target, bool complete = false);
  // The scene's tweens; nullptr means Scene::Current().
  static int KillAll(bool complete = false, Scene* scene = nullptr);
  static void PauseAll(Scene* scene = nullptr);
  static void PlayAll(Scene* scene = nullptr);

  // The system a tween for this target would use, or nullptr (logged).
  static TweenSystem* Find(TweenTarget target);
};

}  // namespace engine
