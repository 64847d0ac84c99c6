#pragma once
// Internal state of one pooled tween or sequence. Only TweenSystem and the handles touch it.
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/WeakRef.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {
class Component;
class SceneObject;

namespace detail {

template <class T>
struct Access {
  std::function<T()> get;
  std::function<void(T)> set;
};

using Accessor = std::variant<std::monostate, Access<float>, Access<glm::vec2>, Access<glm::vec3>, Access<glm::vec4>,
                              Access<glm::quat>>;

constexpr uint32_t kNoSlot = 0xFFFFFFFFu;

struct SequenceItem {
  double at = 0.0;
  uint32_t slot = kNoSlot;  // nested tween, or kNoSlot for a callback
  std::function<void()> callback;
  bool fired = false;
};

struct TweenCore {
  uint32_t slot = 0;
  uint32_t generation = 1;
  bool inUse = false;
  bool killed = false;
  bool isSequence = false;
  bool nested = false;  // driven by a sequence, not by the system
  bool started = false;
  bool completed = false;
  bool paused = false;
  bool unscaled = false;
  bool relative = false;
  bool from = false;
  bool isPath = false;

  // Target: none, an object or a component.
  bool hasTarget = false;
  bool targetIsObject = false;
  WeakRef<SceneObject> targetObject;
  WeakRef<Component> targetComponent;
  const void* targetKey = nullptr;

  float duration = 0.0f;
  float delay = 0.0f;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  Ease ease = kDefaultEase;

  double position = 0.0;       // seconds since the tween started, delay included
  double lastPosition = -1.0;  // the position last applied
  int lastLoop = 0;

  Accessor access;
  glm::vec4 startV{0.0f}, endV{0.0f};
  glm::quat startQ{1, 0, 0, 0}, endQ{1, 0, 0, 0};

  // Paths: points[0] is the start, filled in when the tween starts.
  PathType pathType = PathType::Linear;
  std::vector<glm::vec3> points;
  std::vector<float> lengths;  // cumulative length at the end of each segment

  // Sequences.
  std::vector<SequenceItem> items;
  double sequenceTime = 0.0;  // last applied time on the timeline
  double lastAddedAt = 0.0;   // where Join puts the next tween

  std::function<void()> onComplete, onUpdate, onKill;
};

}  // namespace detail
}  // namespace engine
