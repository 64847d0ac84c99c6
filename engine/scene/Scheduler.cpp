/*
 * Keeps delayed actions in a list and runs the due ones on each Tick. Due times are measured from
 * the clock values stored by the last Tick, in scaled seconds, unscaled seconds or frames. While
 * Tick runs, new actions go to m_added and cancelled ones are only marked; both are settled after
 * the loop.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Time.h"

namespace engine {

DelayId Scheduler::After(Component* owner, double seconds, std::function<void()> action, bool unscaled,
                         double repeatInterval) {
  Action a;
  a.id = m_nextId++;
  a.owner = owner;
  // Tells an action that never had an owner, which may still run, from one whose owner is gone;
  // the WeakRef is empty in both cases.
  a.hasOwner = owner != nullptr;
  a.unscaled = unscaled;
  a.due = (unscaled ? m_nowUnscaled : m_now) + std::max(0.0, seconds);
  a.repeat = repeatInterval;
  a.action = std::move(action);
  (m_ticking ? m_added : m_actions).push_back(std::move(a));
  return m_nextId - 1;
}

DelayId Scheduler::AfterFrames(Component* owner, int frames, std::function<void()> action) {
  Action a;
  a.id = m_nextId++;
  a.owner = owner;
  a.hasOwner = owner != nullptr;
  a.byFrames = true;
  a.due = static_cast<double>(m_frame + std::max(1, frames));
  a.action = std::move(action);
  (m_ticking ? m_added : m_actions).push_back(std::move(a));
  return m_nextId - 1;
}

void Scheduler::Cancel(DelayId id) {
  for (auto* list : {&m_actions, &m_added})
    for (auto& a : *list)
      if (a.id == id) a.cancelled = true;
}

void Scheduler::CancelAll(const Component* owner) {
  for (auto* list : {&m_actions, &m_added})
    for (auto& a : *list)
      if (a.hasOwner && a.owner.Get() == owner) a.cancelled = true;
}

size_t Scheduler::PendingCount() const {
  size_t n = 0;
  for (const auto* list : {&m_actions, &m_added})
    for (const auto& a : *list)
      if (!a.cancelled && (!a.hasOwner || a.owner)) ++n;
  return n;
}

void Scheduler::Tick(const Time& time) {
  m_now = time.time;
  m_nowUnscaled = time.unscaledTime;
  m_frame = time.frameCount;
  m_ticking = true;
  // Index loop: actions may cancel others while running.
  for (size_t i = 0; i < m_actions.size(); ++i) {
    // Actions scheduled by the calls below go to m_added, so m_actions does not reallocate under
    // this reference.
    Action& a = m_actions[i];
    if (a.cancelled) continue;
    if (a.hasOwner && !a.owner) {
      a.cancelled = true;
      continue;
    }
    const double now = a.byFrames ? static_cast<double>(m_frame) : (a.unscaled ? m_nowUnscaled : m_now);
    if (now + 1e-9 < a.due) continue;
    if (a.repeat > 0.0) {
      // Steps from the old due time, so lateness does not add up: due at 1.0 with repeat 0.5 and
      // run at 1.03, it is next due at 1.5. An action several intervals behind runs once per Tick
      // until it catches up.
      a.due += a.repeat;
      auto fn = a.action;  // the action may cancel itself; keep it alive for this call
      fn();
    } else {
      a.cancelled = true;
      auto fn = std::move(a.action);
      fn();
    }
  }
  m_ticking = false;
  m_actions.erase(std::remove_if(m_actions.begin(), m_actions.end(), [](const Action& a) { return a.cancelled; }),
                  m_actions.end());
  for (auto& a : m_added)
    if (!a.cancelled) m_actions.push_back(std::move(a));
  m_added.clear();
}

}  // namespace engine
