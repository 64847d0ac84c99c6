#pragma once
// Handles to tweens. A handle is an id plus a generation: once its tween has finished or been
// killed (and its slot reused) every call on it does nothing and the queries read "not active".
// Setters return the handle so calls chain:
//   Tweens::Move(obj, target, 0.3f).SetEase(Ease::OutBack).OnComplete([this] { ... });
// Configure a tween before adding it to a sequence; a nested tween is driven by its sequence and
// ignores Kill/Pause/Play of its own.
#include <cstdint>
#include <functional>

#include "engine/tween/Ease.h"

namespace engine {

class Component;
class SceneObject;
class TweenSystem;
namespace detail {
struct TweenCore;
}

enum class LoopType { Restart, Yoyo };
// Straight segments between waypoints, or a Catmull-Rom curve through them.
enum class PathType { Linear, CatmullRom };

class Tween {
 public:
  Tween() = default;

  // Delay before the first loop, in seconds of the tween's clock (scaled or unscaled).
  Tween SetDelay(float seconds) const;
  Tween SetEase(Ease ease) const;
  // loops: number of plays (1 = once), -1 = forever. Yoyo plays every second loop backwards.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // true: runs on unscaled time, so it keeps playing while the time scale is 0.
  Tween SetUpdate(bool unscaled) const;
  // The end value becomes an offset from the value the tween starts from.
  Tween SetRelative(bool relative = true) const;
  // Plays from the end value to the current one; jumps to the end value now. Call after SetRelative.
  Tween From() const;
  // A tween whose target is destroyed ends quietly: no value is written and no callback runs.
  Tween SetTarget(SceneObject* target) const;
  Tween SetTarget(Component* target) const;

  // OnComplete: once, when the last loop ends (also on Kill(true)). OnUpdate: after every step
  // that wrote a value. OnKill: once, when the tween ends for any reason but a lost target.
  Tween OnComplete(std::function<void()> callback) const;
  Tween OnUpdate(std::function<void()> callback) const;
  Tween OnKill(std::function<void()> callback) const;

  void Pause() const;
  void Play() const;
  // complete: jump to the end value and run OnComplete first.
  void Kill(bool complete = false) const;
  void Complete() const { Kill(true); }

  bool IsActive() const;   // still exists (playing, paused or waiting in a sequence)
  bool IsPlaying() const;  // active and not paused
  // Seconds played since it started, delay included.
  float Elapsed() const;
  // One loop's duration, or with includeLoops the whole run (delay included; -1 when infinite).
  float Duration(bool includeLoops = false) const;

  bool operator==(const Tween& other) const = default;

 protected:
  friend class TweenSystem;
  friend class Sequence;
  Tween(uint32_t system, uint32_t slot, uint32_t generation)
      : m_system(system), m_slot(slot), m_generation(generation) {}
  TweenSystem* System() const;
  detail::TweenCore* Core() const;

  uint32_t m_system = 0;
  uint32_t m_slot = 0;
  uint32_t m_generation = 0;
};

}  // namespace engine
