#pragma once
// Delayed actions bound to an owner's life: an action whose owner component has been destroyed
// never runs. Delays count scaled game time unless marked unscaled; frame delays count frames.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/WeakRef.h"

namespace engine {

class Component;
struct Time;

using DelayId = uint64_t;

class Scheduler {
 public:
  // Runs `action` after `seconds`; repeats every `repeatInterval` seconds when that is > 0.
  DelayId After(Component* owner, double seconds, std::function<void()> action, bool unscaled = false,
                double repeatInterval = 0.0);
  // Runs `action` after `frames` frames (1 = next frame).
  DelayId AfterFrames(Component* owner, int frames, std::function<void()> action);
  void Cancel(DelayId id);
  void CancelAll(const Component* owner);
  size_t PendingCount() const;

  // Runs what is due. Actions scheduled while running wait for the next call.
  void Tick(const Time& time);
  void Clear() { m_actions.clear(); }

 private:
  struct Action {
    DelayId id = 0;
    WeakRef<Component> owner;
    bool hasOwner = false;
    bool unscaled = false;
    bool byFrames = false;
    double due = 0.0;  // seconds (scaled or unscaled) or frame number
    double repeat = 0.0;
    std::function<void()> action;
    bool cancelled = false;
  };
  std::vector<Action> m_actions;
  std::vector<Action> m_added;
  DelayId m_nextId = 1;
  double m_now = 0.0, m_nowUnscaled = 0.0;
  int64_t m_frame = 0;
  bool m_ticking = false;
};

}  // namespace engine
