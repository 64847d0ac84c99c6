/*
 * Owns the pool of tween cores and drives them each frame. Update advances the clock of each
 * top-level tween and passes the position to Goto, which works out the loop and eased progress and
 * then writes a value through Apply or moves the children through ApplySequence. Callbacks may
 * create or kill tweens at any point, so Release just marks a core dead and queues it; the
 * outermost BusyScope flushes the queue when it ends. A lost target is reported through
 * m_targetLost, which makes the callers unwind and release the tween quietly.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
using detail::TweenCore;

// Live systems, so that a handle outliving its scene reads as dead instead of dangling.
std::vector<TweenSystem*>& Registry() {
  static std::vector<TweenSystem*> systems;
  return systems;
}
// Starts at 1 because a default-constructed handle carries serial 0, which FromSerial rejects.
uint32_t g_nextSerial = 1;

// Plain values are all tweened as a vec4, so one interpolation serves every type; unused
// components stay 0.
glm::vec4 ToVec4(float v) { return glm::vec4(v, 0.0f, 0.0f, 0.0f); }
glm::vec4 ToVec4(const glm::vec2& v) { return glm::vec4(v, 0.0f, 0.0f); }
glm::vec4 ToVec4(const glm::vec3& v) { return glm::vec4(v, 0.0f); }
glm::vec4 ToVec4(const glm::vec4& v) { return v; }

template <class T>
T FromVec4(const glm::vec4& v);
template <>
float FromVec4<float>(const glm::vec4& v) { return v.x; }
template <>
glm::vec2 FromVec4<glm::vec2>(const glm::vec4& v) { return glm::vec2(v); }
template <>
glm::vec3 FromVec4<glm::vec3>(const glm::vec4& v) { return glm::vec3(v); }
template <>
glm::vec4 FromVec4<glm::vec4>(const glm::vec4& v) { return v; }

bool ObjectGone(const SceneObject* o) {
  // An object under a parent that is being destroyed counts as gone too, so the whole chain is
  // walked.
  for (; o; o = o->GetParent())
    if (o->IsDestroying()) return true;
  return false;
}

// The curve is at p1 for t = 0 and at p2 for t = 1; p0 and p3 just shape the tangents.
glm::vec3 CatmullRom(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return 0.5f * ((2.0f * p1) + (-p0 + p2) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                 (-p0 + 3.0f * p1 - 3.0f * p2 + p3) * t3);
}

glm::vec3 PathSegmentPoint(const std::vector<glm::vec3>& p, PathType type, size_t segment, float t) {
  const glm::vec3& a = p[segment];
  const glm::vec3& b = p[segment + 1];
  if (type == PathType::Linear) return a + (b - a) * t;
  // The first and last segments lack an outer neighbour, so their own end point is used twice. The
  // caller must pass a segment that has a point after it.
  const glm::vec3& before = segment > 0 ? p[segment - 1] : a;
  const glm::vec3& after = segment + 2 < p.size() ? p[segment + 2] : b;
  return CatmullRom(before, a, b, after, t);
}

// Calls a stored callback so that the callback may kill its tween, replace itself, or create
// tweens without the stored function being destroyed while it runs.
void Fire(std::function<void()>& stored, const TweenCore& core) {
  if (!stored) return;
  const uint32_t generation = core.generation;
  std::function<void()> callback = std::move(stored);
  stored = nullptr;
  callback();
  // The callback goes back only if the tween was not released meanwhile and no new callback was
  // set. Cores are recycled after the outermost BusyScope ends, so reading the generation here is
  // still valid.
  if (core.generation == generation && !stored) stored = std::move(callback);
}

constexpr int kPathSamplesPerSegment = 8;
}  // namespace

TweenSystem::BusyScope::~BusyScope() {
  // Only the outermost scope flushes, so references to cores held further up the call stack
  // outlive any nested kill.
  if (--system.m_busy == 0) system.Flush();
}

TweenSystem::TweenSystem(size_t capacity) : m_serial(g_nextSerial++) {
  Registry().push_back(this);
  m_slots.reserve(capacity);
  m_free.reserve(capacity);
  m_active.reserve(capacity);
  m_pendingRecycle.reserve(capacity);
  for (size_t i = 0; i < capacity; ++i) {
    // Each core has its own allocation, so its address stays the same when m_slots grows while a
    // callback is running.
    auto core = std::make_unique<TweenCore>();
    core->slot = static_cast<uint32_t>(i);
    core->items.reserve(8);
    core->points.reserve(8);
    core->lengths.reserve(8);
    m_slots.push_back(std::move(core));
  }
  // Hand out low slots first.
  for (size_t i = capacity; i-- > 0;) m_free.push_back(static_cast<uint32_t>(i));
}

TweenSystem::~TweenSystem() {
  auto& systems = Registry();
  // Once unregistered, the serial finds nothing and every remaining handle to this system reads as
  // inactive.
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

TweenSystem* TweenSystem::Of(Scene& scene) { return scene.GetSystem<TweenSystem>(); }

TweenSystem* TweenSystem::FromSerial(uint32_t serial) {
  if (serial == 0) return nullptr;
  for (TweenSystem* s : Registry())
    if (s->m_serial == serial) return s;
  return nullptr;
}

TweenCore* TweenSystem::Resolve(uint32_t slot, uint32_t generation) {
  if (slot >= m_slots.size()) return nullptr;
  TweenCore& c = *m_slots[slot];
  // The generation tells the current tween apart from earlier users of the slot; the killed flag
  // hides one that is waiting to be recycled.
  return c.inUse && !c.killed && c.generation == generation ? &c : nullptr;
}

TweenCore& TweenSystem::Acquire(TweenTarget target) {
  if (m_free.empty()) {
    if (!m_warnedGrowth) {
      CM_LOG_WARN("TWEEN", "tween pool of %zu is full; growing (reserve more at start-up)", m_slots.size());
      m_warnedGrowth = true;
    }
    auto core = std::make_unique<TweenCore>();
    core->slot = static_cast<uint32_t>(m_slots.size());
    m_free.push_back(core->slot);
    m_slots.push_back(std::move(core));
  }
  // The slot joins m_active at the end, beyond the count that a running Update took, so the loop
  // does not reach it in this pass.
  TweenCore& c = Slot(m_free.back());
  m_free.pop_back();
  c.inUse = true;
  SetTarget(c, target);
  m_active.push_back(c.slot);
  return c;
}

void TweenSystem::SetTarget(TweenCore& c, TweenTarget target) {
  // An object takes precedence when both are given. The references detect destruction, while
  // targetKey keeps the bare address for comparison in KillMatching.
  c.targetObject.Reset(target.object);
  c.targetComponent.Reset(target.object ? nullptr : target.component);
  c.hasTarget = target.object || target.component;
  c.targetIsObject = target.object != nullptr;
  c.targetKey = target.object ? static_cast<const void*>(target.object) : static_cast<const void*>(target.component);
}

bool TweenSystem::TargetLost(const TweenCore& c) const {
  // A tween without a target can never lose it. Otherwise the target counts as lost as soon as it
  // or an owner above it is being destroyed, not just when its memory is gone.
  if (!c.hasTarget) return false;
  if (c.targetIsObject) {
    const SceneObject* o = c.targetObject.Get();
    return !o || ObjectGone(o);
  }
  const Component* comp = c.targetComponent.Get();
  return !comp || comp->IsDestroying() || ObjectGone(&comp->GetObject());
}

bool TweenSystem::AnyTargetLost(const TweenCore& c) {
  if (TargetLost(c)) return true;
  // Nested sequences are searched as well, so one lost target anywhere inside ends the whole outer
  // sequence.
  if (c.isSequence)
    for (const auto& item : c.items)
      if (item.slot != detail::kNoSlot && AnyTargetLost(Slot(item.slot))) return true;
  return false;
}

double TweenSystem::FullDuration(const TweenCore& c) {
  if (c.loops < 0) return std::numeric_limits<double>::infinity();
  // A delay of 0.5 with three loops of 2 seconds gives 6.5; the delay is counted once, not per
  // loop.
  return static_cast<double>(c.delay) + static_cast<double>(c.duration) * c.loops;
}

template <class T>
Tween TweenSystem::To(std::function<T()> get, std::function<void(T)> set, const T& end, float duration,
                      TweenTarget target) {
  BusyScope scope(*this);
  TweenCore& c = Acquire(target);
  // The getter is stored rather than called, because the start value is read in Startup, after any
  // delay.
  c.access.template emplace<detail::Access<T>>(detail::Access<T>{std::move(get), std::move(set)});
  c.endV = ToVec4(end);
  c.duration = std::max(0.0f, duration);
  return MakeHandle(c);
}

// The template is defined in this source file, so other files can link only against the types
// instantiated here.
template Tween TweenSystem::To<float>(std::function<float()>, std::function<void(float)>, const float&, float,
                                      TweenTarget);
template Tween TweenSystem::To<glm::vec2>(std::function<glm::vec2()>, std::function<void(glm::vec2)>,
                                          const glm::vec2&, float, TweenTarget);
template Tween TweenSystem::To<glm::vec3>(std::function<glm::vec3()>, std::function<void(glm::vec3)>,
                                          const glm::vec3&, float, TweenTarget);
template Tween TweenSystem::To<glm::vec4>(std::function<glm::vec4()>, std::function<void(glm::vec4)>,
                                          const glm::vec4&, float, TweenTarget);

Tween TweenSystem::ToRotation(std::function<glm::quat()> get, std::function<void(glm::quat)> set, const glm::quat& end,
                              float duration, TweenTarget target) {
  BusyScope scope(*this);
  TweenCore& c = Acquire(target);
  c.access.emplace<detail::Access<glm::quat>>(detail::Access<glm::quat>{std::move(get), std::move(set)});
  c.endQ = end;
  c.duration = std::max(0.0f, duration);
  return MakeHandle(c);
}

Tween TweenSystem::ToPath(std::function<glm::vec3()> get, std::function<void(glm::vec3)> set,
                          const glm::vec3* waypoints, size_t count, float duration, PathType type, TweenTarget target) {
  BusyScope scope(*this);
  TweenCore& c = Acquire(target);
  c.access.emplace<detail::Access<glm::vec3>>(detail::Access<glm::vec3>{std::move(get), std::move(set)});
  c.isPath = true;
  c.pathType = type;
  c.points.clear();
  c.points.push_back(glm::vec3(0.0f));  // the start, read when the tween starts
  for (size_t i = 0; i < count; ++i) c.points.push_back(waypoints[i]);
  c.duration = std::max(0.0f, duration);
  return MakeHandle(c);
}

Tween TweenSystem::DelayedCall(float delay, std::function<void()> callback, TweenTarget target) {
  BusyScope scope(*this);
  TweenCore& c = Acquire(target);
  // The delay is stored as the duration of a tween without accessors: nothing is written, and
  // reaching the end runs the callback.
  c.duration = std::max(0.0f, delay);
  c.ease = Ease::Linear;
  c.onComplete = std::move(callback);
  return MakeHandle(c);
}

Sequence TweenSystem::CreateSequence(TweenTarget target) {
  BusyScope scope(*this);
  TweenCore& c = Acquire(target);
  c.isSequence = true;
  // Goto eases a sequence's own progress too, so anything but Linear would bend the time its
  // children see.
  c.ease = Ease::Linear;
  return Sequence(MakeHandle(c));
}

void TweenSystem::Startup(TweenCore& c) {
  c.started = true;
  // A sequence has no value of its own; each child starts when Goto first takes it past its delay.
  if (c.isSequence) return;
  std::visit(
      [&](auto& access) {
        using A = std::decay_t<decltype(access)>;
        if constexpr (std::is_same_v<A, detail::Access<glm::quat>>) {
          c.startQ = access.get ? access.get() : glm::quat(1, 0, 0, 0);
          // With the offset on the right, it turns about the object's own axes as they are at the
          // start.
          if (c.relative) c.endQ = c.startQ * c.endQ;
        } else if constexpr (!std::is_same_v<A, std::monostate>) {
          c.startV = access.get ? ToVec4(access.get()) : glm::vec4(0.0f);
          if (c.isPath) {
            const glm::vec3 start(c.startV);
            c.points[0] = start;
            // Waypoints were given as offsets, so every point but the start itself is shifted.
            if (c.relative)
              for (size_t i = 1; i < c.points.size(); ++i) c.points[i] += start;
          } else if (c.relative) {
            c.endV = c.startV + c.endV;
          }
        }
      },
      c.access);
  if (!c.isPath) return;
  // Cumulative lengths, so the path is walked at an even speed.
  c.lengths.clear();
  // The entry for a segment is the distance at its end: points at 0, 3 and 10 on a line give
  // lengths [3, 10].
  float total = 0.0f;
  for (size_t s = 0; s + 1 < c.points.size(); ++s) {
    if (c.pathType == PathType::Linear) {
      total += glm::length(c.points[s + 1] - c.points[s]);
    } else {
      glm::vec3 previous = c.points[s];
      // A curve's length is approximated by summing short chords between sampled points.
      for (int k = 1; k <= kPathSamplesPerSegment; ++k) {
        const glm::vec3 p = PathSegmentPoint(c.points, c.pathType, s, static_cast<float>(k) / kPathSamplesPerSegment);
        total += glm::length(p - previous);
        previous = p;
      }
    }
    c.lengths.push_back(total);
  }
}

void TweenSystem::ApplyPath(TweenCore& c, float progress) {
  // isPath is set only by ToPath, which stores vec3 accessors, so this get finds the type it
  // expects.
  auto& access = std::get<detail::Access<glm::vec3>>(c.access);
  if (!access.set) return;
  // A path with one point or no length has nothing to divide by, so the last point is written
  // directly.
  if (c.points.size() < 2 || c.lengths.empty() || c.lengths.back() <= 0.0f) {
    access.set(c.points.back());
    return;
  }
  // The clamp holds overshooting eases at the ends of the path, since there is no segment beyond
  // them.
  const float distance = std::clamp(progress, 0.0f, 1.0f) * c.lengths.back();
  // Finds the first segment ending at or after the distance. With lengths [3, 10] and progress
  // 0.65, the distance is 6.5, segment 1 starts at 3 and spans 7, and t is 0.5.
  const size_t segment =
      std::min(static_cast<size_t>(std::lower_bound(c.lengths.begin(), c.lengths.end(), distance) - c.lengths.begin()),
               c.lengths.size() - 1);
  const float begin = segment == 0 ? 0.0f : c.lengths[segment - 1];
  const float span = c.lengths[segment] - begin;
  const float t = span > 0.0f ? (distance - begin) / span : 1.0f;
  access.set(PathSegmentPoint(c.points, c.pathType, segment, t));
}

void TweenSystem::Apply(TweenCore& c, float e) {
  if (c.isPath) {
    ApplyPath(c, e);
    return;
  }
  std::visit(
      [&](auto& access) {
        using A = std::decay_t<decltype(access)>;
        if constexpr (std::is_same_v<A, detail::Access<glm::quat>>) {
          if (access.set) access.set(glm::slerp(c.startQ, c.endQ, e));
        } else if constexpr (!std::is_same_v<A, std::monostate>) {
          using T = std::decay_t<decltype(access.get())>;
          // The progress may lie outside 0 to 1 for Back and Elastic, and this formula then
          // carries on past the end values.
          if (access.set) access.set(FromVec4<T>(c.startV + (c.endV - c.startV) * e));
        }
      },
      c.access);
}

void TweenSystem::ApplySequence(TweenCore& c, double time, bool forwardLoop) {
  const bool backward = time < c.sequenceTime;
  c.sequenceTime = time;
  // The count can be taken once, because a sequence that has started no longer accepts items.
  const size_t n = c.items.size();
  auto step = [&](size_t i) {
    const detail::SequenceItem& item = c.items[i];
    TweenCore& child = Slot(item.slot);
    const double local = time - item.at;
    // A child that lies ahead and has not started is left alone, so it does not read its start
    // value early. One that has started is sent to 0 to undo its effect.
    if (local < 0.0 && !child.started) return;
    Goto(child, std::max(0.0, local));
  };
  auto fire = [&](size_t i) {
    detail::SequenceItem& item = c.items[i];
    // The small tolerance lets a callback at the very end fire despite rounding in the computed
    // time.
    if (!forwardLoop || item.fired || item.at > time + 1e-9) return;
    if (TargetLost(c)) {  // an earlier callback may have destroyed it
      m_targetLost = true;
      return;
    }
    // Marked before the call, so a callback that steps the sequence again cannot run itself twice.
    item.fired = true;
    Fire(item.callback, c);
  };
  if (!backward) {
    // Items are sorted by time, so a callback sees the values of the tweens placed before it, and
    // a later tween on the same property writes last.
    for (size_t i = 0; i < n && !c.killed && !m_targetLost; ++i) {
      if (c.items[i].slot == detail::kNoSlot) {
        fire(i);
      } else {
        step(i);
      }
    }
    return;
  }
  // Backwards (yoyo, a restarted loop, or rewound by a parent): later tweens first, so earlier
  // ones write last. Callbacks passed backwards may run again on the next forward pass.
  for (size_t i = n; i-- > 0 && !c.killed && !m_targetLost;)
    if (c.items[i].slot != detail::kNoSlot) step(i);
  // Callbacks beyond the new time are re-armed first; the loop below then fires those at or before
  // it that are still due, as after a restart.
  for (size_t i = 0; i < n && !c.killed; ++i)
    if (c.items[i].slot == detail::kNoSlot && c.items[i].at > time + 1e-9) c.items[i].fired = false;
  for (size_t i = 0; i < n && !c.killed && !m_targetLost; ++i)
    if (c.items[i].slot == detail::kNoSlot) fire(i);
}

void TweenSystem::Goto(TweenCore& c, double pos) {
  const double full = FullDuration(c);
  pos = std::clamp(pos, 0.0, full);
  // An unchanged position writes nothing, so a finished child no longer overwrites values while
  // its sequence plays on.
  if (pos == c.lastPosition) return;
  if (!c.isSequence && TargetLost(c)) {
    m_targetLost = true;
    return;
  }
  const double previous = c.lastPosition;
  // Stored before any user code runs, so a callback that asks for Elapsed on a nested tween gets
  // the new position.
  c.lastPosition = pos;

  if (pos < c.delay) {
    c.completed = false;
    // Still waiting for its first play. A tween that had started was rewound into its delay and
    // goes back to its start value below.
    if (!c.started) return;
    c.lastLoop = 0;
    if (c.isSequence) {
      ApplySequence(c, 0.0, false);
      // ApplySequence re-arms only callbacks later than time 0, so those at 0 are cleared here.
      for (auto& item : c.items) item.fired = false;
    } else {
      Apply(c, EaseValue(c.ease, 0.0f));
    }
    if (!c.killed) Fire(c.onUpdate, c);
    return;
  }
  if (!c.started) Startup(c);

  const double t = pos - c.delay;
  int loop = 0;
  double local = 0.0;
  if (c.duration <= 0.0f) {
    // Without a duration there is no loop to measure, so the tween jumps straight to its last one.
    loop = std::max(c.loops, 1) - 1;
  } else if (pos >= full) {
    // The exact end needs its own case: three loops of 2 seconds at time 6 would floor to loop 3,
    // while the last is loop 2 at local time 2. Time 5 takes the branch below and gives loop 2 at
    // local time 1.
    loop = c.loops - 1;
    local = c.duration;
  } else {
    loop = static_cast<int>(std::floor(t / c.duration));
    local = t - loop * static_cast<double>(c.duration);
  }
  const bool yoyo = c.loopType == LoopType::Yoyo;
  const bool forward = !(yoyo && loop % 2 == 1);
  float progress = c.duration > 0.0f ? static_cast<float>(local / c.duration) : 1.0f;
  // Mirrored before easing, so the way back runs through the same values as the way out.
  if (!forward) progress = 1.0f - progress;

  // For a restarting 2 second sequence stepped from 1.9 to 2.1, this first plays up to 2.0, then
  // re-arms the callbacks; the code below then rewinds to 0.1. The check on the previous position
  // skips a first entry from the delay.
  if (c.isSequence && loop != c.lastLoop && previous >= c.delay) {
    // Finish the loop that was playing, so its callbacks and tweens reach their ends.
    const bool previousForward = !(yoyo && c.lastLoop % 2 == 1);
    ApplySequence(c, previousForward ? c.duration : 0.0, previousForward);
    if (c.killed) return;
    if (forward)
      for (auto& item : c.items) item.fired = false;
  }
  c.lastLoop = loop;

  const float eased = EaseValue(c.ease, progress);
  if (c.isSequence) {
    ApplySequence(c, static_cast<double>(eased) * c.duration, forward);
  } else {
    Apply(c, eased);
  }
  if (c.killed || m_targetLost) return;
  Fire(c.onUpdate, c);
  if (c.killed) return;
  if (TargetLost(c)) {  // the update destroyed it: OnComplete must not run on freed state
    m_targetLost = true;
    return;
  }
  if (pos >= full) {
    // The flag stops OnComplete from running again while the tween rests at its end. Moving back
    // below the end clears it, so a child replayed by a looping sequence completes again.
    if (!c.completed) {
      c.completed = true;
      Fire(c.onComplete, c);
    }
  } else {
    c.completed = false;
  }
}

void TweenSystem::Update(Scene& scene) {
  BusyScope scope(*this);
  const Time& time = scene.GetTime();
  const size_t count = m_active.size();  // tweens made during this step start next frame
  // Goes by index because callbacks can append to m_active and reallocate it; removals wait for
  // the flush.
  for (size_t i = 0; i < count; ++i) {
    TweenCore& c = Slot(m_active[i]);
    if (c.killed || c.nested || !c.inUse) continue;
    if (AnyTargetLost(c)) {
      Release(c, true);  // paused ones too, so a paused tween never outlives its target
      continue;
    }
    if (c.paused) continue;
    c.position += c.unscaled ? time.unscaledDeltaTime : time.deltaTime;
    // Reset for each tween, so one lost target does not end the next tween as well.
    m_targetLost = false;
    Goto(c, c.position);
    if (c.killed) continue;
    if (m_targetLost) {
      Release(c, true);
      continue;
    }
    // A finished tween is released loudly, so OnKill runs after OnComplete.
    if (c.completed && c.loops >= 0) Release(c, false);
  }
  m_targetLost = false;
}

void TweenSystem::Kill(TweenCore& c, bool complete) {
  if (c.killed) return;
  // A tween killed from its own OnComplete is already marked completed, so it is not sent to its
  // end a second time.
  if (complete && !c.completed) {
    if (AnyTargetLost(c)) {
      Release(c, true);
      return;
    }
    if (c.loops < 0) {
      // Forever: end the loop that is playing, on a forward pass so the end value holds.
      int loops = c.lastLoop + 1;
      // A yoyo stopped in loop 1 runs backwards, so two loops would end at the start value; a
      // third makes the last pass a forward one.
      if (c.loopType == LoopType::Yoyo && loops % 2 == 0) ++loops;
      c.loops = loops;
    }
    // Kill can be called from a callback inside another tween's Goto, so that tween's flag is put
    // back afterwards.
    const bool savedLost = m_targetLost;
    m_targetLost = false;
    Goto(c, FullDuration(c));
    const bool lost = m_targetLost;
    m_targetLost = savedLost;
    if (lost) {
      Release(c, true);
      return;
    }
  }
  Release(c, false);
}

void TweenSystem::Release(TweenCore& c, bool quiet) {
  if (c.killed) return;
  // The flag and the new generation come first, so handles already read as inactive when OnKill
  // runs, and a second release from inside it returns at once.
  c.killed = true;
  ++c.generation;
  m_activeDirty = true;
  if (c.isSequence)
    for (size_t i = 0; i < c.items.size(); ++i)
      if (c.items[i].slot != detail::kNoSlot) Release(Slot(c.items[i].slot), quiet);
  if (!quiet && c.onKill) {
    std::function<void()> callback = std::move(c.onKill);
    // Moved out before the call, so the function being run is not owned by the core any more.
    c.onKill = nullptr;
    callback();
  }
  // The core stays readable until the flush; callers hold a BusyScope, so that happens after they
  // are done with it.
  m_pendingRecycle.push_back(c.slot);
}

void TweenSystem::Recycle(TweenCore& c) {
  const uint32_t slot = c.slot, generation = c.generation;
  // Moved out first: destroying captures may call back into the system.
  detail::Accessor access = std::move(c.access);
  std::function<void()> onComplete = std::move(c.onComplete), onUpdate = std::move(c.onUpdate),
                        onKill = std::move(c.onKill);
  std::vector<detail::SequenceItem> items = std::move(c.items);
  std::vector<glm::vec3> points = std::move(c.points);
  std::vector<float> lengths = std::move(c.lengths);
  // Clearing keeps the buffers' capacity, and they are handed back below so the slot's next tween
  // can reuse them.
  items.clear();
  points.clear();
  lengths.clear();
  c = TweenCore();
  c.slot = slot;
  // The generation must survive the reset, or an old handle could match a later tween in this
  // slot.
  c.generation = generation;
  c.items = std::move(items);
  c.points = std::move(points);
  c.lengths = std::move(lengths);
  m_free.push_back(slot);
}

void TweenSystem::Flush() {
  // Raised so that scopes opened by destructors during recycling do not start a nested flush; the
  // loop picks up what they add.
  ++m_busy;
  while (m_activeDirty || !m_pendingRecycle.empty()) {
    if (m_activeDirty) {
      // The active list is purged before slots are recycled, because a slot that was reused while
      // still listed would appear twice.
      m_activeDirty = false;
      m_active.erase(std::remove_if(m_active.begin(), m_active.end(),
                                    [this](uint32_t s) {
                                      const TweenCore& c = Slot(s);
                                      return c.killed || c.nested || !c.inUse;
                                    }),
                     m_active.end());
    }
    while (!m_pendingRecycle.empty()) {
      const uint32_t s = m_pendingRecycle.back();
      m_pendingRecycle.pop_back();
      Recycle(Slot(s));
    }
  }
  --m_busy;
}

void TweenSystem::AddToSequence(TweenCore& seq, double at, TweenCore& child) {
  // Forever would make the sequence's own duration infinite.
  if (child.loops < 0) {
    CM_LOG_WARN("TWEEN", "an endless tween inside a sequence plays once");
    child.loops = 1;
  }
  child.nested = true;
  // The child leaves the active list at the next flush, since only its sequence may advance it
  // from now on.
  m_activeDirty = true;
  detail::SequenceItem item;
  item.at = std::max(0.0, at);
  item.slot = child.slot;
  // upper_bound puts the item after others at the same time, so equal times keep the order in
  // which they were added.
  auto it = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                             [](double a, const detail::SequenceItem& e) { return a < e.at; });
  seq.items.insert(it, std::move(item));
  seq.lastAddedAt = std::max(0.0, at);
  // A child at 1 with delay 0.5 and two loops of 2 seconds ends at 5.5, which extends a 3 second
  // sequence to 5.5. A child that ends sooner leaves the length alone.
  seq.duration = std::max(seq.duration, static_cast<float>(std::max(0.0, at) + FullDuration(child)));
}

void TweenSystem::AddCallback(TweenCore& seq, double at, std::function<void()> callback) {
  detail::SequenceItem item;
  item.at = std::max(0.0, at);
  item.callback = std::move(callback);
  auto it = std::upper_bound(seq.items.begin(), seq.items.end(), item.at,
                             [](double a, const detail::SequenceItem& e) { return a < e.at; });
  seq.items.insert(it, std::move(item));
  // A callback beyond the end lengthens the sequence, as it would not be reached otherwise.
  seq.duration = std::max(seq.duration, static_cast<float>(std::max(0.0, at)));
}

int TweenSystem::KillMatching(const void* key, bool complete) {
  if (!key) return 0;
  BusyScope scope(*this);
  int killed = 0;
  const size_t count = m_active.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore& c = Slot(m_active[i]);
    // Tweens inside a sequence are passed over even when their target matches; they end with their
    // sequence.
    if (c.killed || c.nested || !c.inUse || !c.hasTarget || c.targetKey != key) continue;
    if (TargetLost(c)) {
      Release(c, true);  // a stale tween of an object that used to live at this address
      continue;
    }
    Kill(c, complete);
    ++killed;
  }
  return killed;
}

int TweenSystem::KillTarget(const SceneObject* target, bool complete) { return KillMatching(target, complete); }
int TweenSystem::KillTarget(const Component* target, bool complete) { return KillMatching(target, complete); }

int TweenSystem::KillAll(bool complete) {
  BusyScope scope(*this);
  int killed = 0;
  // Tweens that callbacks create during this loop lie beyond the count and survive the call.
  const size_t count = m_active.size();
  for (size_t i = 0; i < count; ++i) {
    TweenCore& c = Slot(m_active[i]);
    if (c.killed || c.nested || !c.inUse) continue;
    Kill(c, complete);
    ++killed;
  }
  return killed;
}

void TweenSystem::PauseAll() {
  // Nested tweens are skipped because Update reads the pause flag of top-level tweens only.
  for (uint32_t s : m_active)
    if (!Slot(s).nested) Slot(s).paused = true;
}

void TweenSystem::PlayAll() {
  for (uint32_t s : m_active) Slot(s).paused = false;
}

size_t TweenSystem::ActiveCount() const {
  size_t n = 0;
  for (uint32_t s : m_active) {
    const TweenCore& c = *m_slots[s];
    // Killed and nested entries can stay in the list until the next flush, so they are filtered
    // out here.
    if (c.inUse && !c.killed && !c.nested) ++n;
  }
  return n;
}

}  // namespace engine
