#pragma once
// The scene's tween runner: add it once with scene.AddSystem<TweenSystem>(order[, capacity]).
// Tweens step in the frame's tween phase (after delayed actions, before LateUpdate), on scaled
// time or, when marked, on unscaled time. Tween state lives in a pool reserved at start-up, so a
// warm pool makes new tweens without allocating (beyond what a callback's captures need).
// Callbacks may create, kill and complete tweens freely, their own included.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/SceneSystem.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/detail/TweenCore.h"

namespace engine {

class Scene;

// What a tween belongs to; a tween ends quietly once its target is destroyed.
struct TweenTarget {
  TweenTarget() = default;
  TweenTarget(std::nullptr_t) {}
  TweenTarget(SceneObject* o) : object(o) {}  // NOLINT: implicit by design
  TweenTarget(Component* c) : component(c) {}  // NOLINT
  SceneObject* object = nullptr;
  Component* component = nullptr;
};

class TweenSystem final : public SceneSystem {
 public:
  static constexpr size_t kDefaultCapacity = 256;

  explicit TweenSystem(size_t capacity = kDefaultCapacity);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system of a scene, or nullptr when the scene has none.
  static TweenSystem* Of(Scene& scene);

  void Update(Scene& scene) override;

  // A tween of any value through a getter/setter pair. T: float, glm::vec2, glm::vec3, glm::vec4.
  template <class T>
  Tween To(std::function<T()> get, std::function<void(T)> set, const T& end, float duration, TweenTarget target = {});
  // Rotation through a getter/setter pair, by spherical interpolation (the shorter way round).
  Tween ToRotation(std::function<glm::quat()> get, std::function<void(glm::quat)> set, const glm::quat& end,
                   float duration, TweenTarget target = {});
  // A position along waypoints; the start point is the value when the tween starts. Speed is even
  // along the whole path.
  Tween ToPath(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set, const glm::vec3* waypoints,
               size_t count, float duration, PathType type, TweenTarget target = {});
  // Runs callback after `delay` seconds.
  Tween DelayedCall(float delay, std::function<void()> callback, TweenTarget target = {});
  Sequence CreateSequence(TweenTarget target = {});

  // Top-level tweens and sequences whose target is `target`. Returns how many were killed.
  int KillTarget(const SceneObject* target, bool complete = false);
  int KillTarget(const Component* target, bool complete = false);
  int KillAll(bool complete = false);
  void PauseAll();
  void PlayAll();

  // Top-level tweens and sequences still running or paused (nested ones are not counted).
  size_t ActiveCount() const;
  size_t Capacity() const { return m_slots.size(); }

 private:
  friend class Tween;
  friend class Sequence;

  struct BusyScope {
    explicit BusyScope(TweenSystem& s) : system(s) { ++system.m_busy; }
    ~BusyScope();
    TweenSystem& system;
  };

  static TweenSystem* FromSerial(uint32_t serial);
  detail::TweenCore* Resolve(uint32_t slot, uint32_t generation);
  detail::TweenCore& Acquire(TweenTarget target);
  Tween MakeHandle(const detail::TweenCore& core) const { return Tween(m_serial, core.slot, core.generation); }
  detail::TweenCore& Slot(uint32_t slot) { return *m_slots[slot]; }

  void SetTarget(detail::TweenCore& core, TweenTarget target);
  bool TargetLost(const detail::TweenCore& core) const;
  bool AnyTargetLost(const detail::TweenCore& core);
  void Startup(detail::TweenCore& core);
  void Goto(detail::TweenCore& core, double position);
  void Apply(detail::TweenCore& core, float progress);
  void ApplySequence(detail::TweenCore& core, double time, bool forwardLoop);
  void ApplyPath(detail::TweenCore& core, float progress);
  void Kill(detail::TweenCore& core, bool complete);
  void Release(detail::TweenCore& core, bool quiet);
  void Recycle(detail::TweenCore& core);
  void Flush();
  void AddToSequence(detail::TweenCore& sequence, double at, detail::TweenCore& child);
  void AddCallback(detail::TweenCore& sequence, double at, std::function<void()> callback);
  int KillMatching(const void* key, bool complete);
  static double FullDuration(const detail::TweenCore& core);

  uint32_t m_serial = 0;
  std::vector<std::unique_ptr<detail::TweenCore>> m_slots;
  std::vector<uint32_t> m_free;
  std::vector<uint32_t> m_active;  // top-level tweens in creation order
  std::vector<uint32_t> m_pendingRecycle;
  int m_busy = 0;
  bool m_activeDirty = false;
  bool m_targetLost = false;  // set by Goto when a nested tween's target has gone
  bool m_warnedGrowth = false;
};

}  // namespace engine
