/*
 * Implements the handle side of tweens and sequences. Each call looks up its system by serial and
 * then its core by slot and generation, so a stale handle gets null and the call does nothing.
 * Setters write straight into the core, while work that can release tweens or run callbacks goes
 * to TweenSystem under a BusyScope. Sequence methods check that the sequence may still grow, then
 * pass a start time and a child or callback to the system.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <utility>

#include "engine/scene/Log.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

TweenSystem* Tween::System() const { return TweenSystem::FromSerial(m_system); }

detail::TweenCore* Tween::Core() const {
  TweenSystem* system = System();
  return system ? system->Resolve(m_slot, m_generation) : nullptr;
}

namespace {
// Timing of a tween inside a sequence was fixed when it was added.
bool Editable(const detail::TweenCore* c) {
  if (!c) return false;
  if (c->nested) {
    CM_LOG_WARN("TWEEN", "a tween inside a sequence cannot be changed; configure it before adding it");
    return false;
  }
  return true;
}
}  // namespace

Tween Tween::SetDelay(float seconds) const {
  if (auto* c = Core(); Editable(c)) c->delay = std::max(0.0f, seconds);
  return *this;
}

Tween Tween::SetEase(Ease ease) const {
  if (auto* c = Core(); Editable(c)) c->ease = ease;
  return *this;
}

Tween Tween::SetLoops(int loops, LoopType type) const {
  if (auto* c = Core(); Editable(c)) {
    // Any negative count means forever, and 0 is raised to 1 so that a tween plays at least once.
    c->loops = loops < 0 ? -1 : std::max(1, loops);
    c->loopType = type;
  }
  return *this;
}

Tween Tween::SetUpdate(bool unscaled) const {
  if (auto* c = Core()) c->unscaled = unscaled;
  return *this;
}

Tween Tween::SetRelative(bool relative) const {
  // Startup turns a relative end into an absolute one, so the flag has no effect once the tween
  // has started.
  if (auto* c = Core(); c && !c->started) c->relative = relative;
  return *this;
}

Tween Tween::From() const {
  detail::TweenCore* c = Core();
  if (!c || c->started || c->isSequence || c->from) return *this;
  TweenSystem* system = System();
  if (system->TargetLost(*c)) return *this;
  // Holding the scope keeps the core from being recycled while user getters and setters run.
  TweenSystem::BusyScope scope(*system);
  c->from = true;
  // Starting now reads the current value and resolves a relative end, so both ends are final
  // before they are swapped.
  system->Startup(*c);
  if (c->isPath) {
    std::reverse(c->points.begin(), c->points.end());
    std::reverse(c->lengths.begin(), c->lengths.end());
    const float total = c->lengths.empty() ? 0.0f : c->lengths.front();
    // Cumulative lengths of the reversed path.
    std::vector<float>& l = c->lengths;
    // Segments of 3 and 7 have lengths [3, 10], reversed to [10, 3]; this loop makes them [7, 10].
    // Going left to right reads each next entry before it is overwritten.
    for (size_t i = 0; i < l.size(); ++i) l[i] = total - (i + 1 < l.size() ? l[i + 1] : 0.0f);
  } else {
    std::swap(c->startV, c->endV);
    std::swap(c->startQ, c->endQ);
  }
  // Writes the former end value at once instead of waiting for the first update.
  system->Apply(*c, 0.0f);
  return *this;
}

Tween Tween::SetTarget(SceneObject* target) const {
  if (auto* c = Core()) System()->SetTarget(*c, TweenTarget(target));
  return *this;
}

Tween Tween::SetTarget(Component* target) const {
  if (auto* c = Core()) System()->SetTarget(*c, TweenTarget(target));
  return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
  if (auto* c = Core()) c->onComplete = std::move(callback);
  return *this;
}

Tween Tween::OnUpdate(std::function<void()> callback) const {
  if (auto* c = Core()) c->onUpdate = std::move(callback);
  return *this;
}

Tween Tween::OnKill(std::function<void()> callback) const {
  if (auto* c = Core()) c->onKill = std::move(callback);
  return *this;
}

void Tween::Pause() const {
  if (auto* c = Core(); Editable(c)) c->paused = true;
}

void Tween::Play() const {
  if (auto* c = Core(); Editable(c)) c->paused = false;
}

void Tween::Kill(bool complete) const {
  detail::TweenCore* c = Core();
  // A nested tween is refused here, because its sequence still refers to its slot.
  if (!Editable(c)) return;
  TweenSystem* system = System();
  TweenSystem::BusyScope scope(*system);
  system->Kill(*c, complete);
}

bool Tween::IsActive() const { return Core() != nullptr; }

bool Tween::IsPlaying() const {
  const detail::TweenCore* c = Core();
  return c && !c->paused;
}

float Tween::Elapsed() const {
  const detail::TweenCore* c = Core();
  if (!c) return 0.0f;
  // A nested tween's own clock does not advance, so its time is the last position its sequence
  // sent it to.
  return static_cast<float>(c->nested ? std::max(0.0, c->lastPosition) : c->position);
}

float Tween::Duration(bool includeLoops) const {
  const detail::TweenCore* c = Core();
  if (!c) return 0.0f;
  if (!includeLoops) return c->duration;
  return c->loops < 0 ? -1.0f : c->delay + c->duration * static_cast<float>(c->loops);
}

// --- Sequence ---

namespace {
bool CanGrow(const detail::TweenCore* seq) {
  if (!seq || !seq->isSequence) return false;
  // A parent takes over the sequence's length when it is added, so later growth would not fit its
  // timeline.
  if (seq->started || seq->nested) {
    CM_LOG_WARN("TWEEN", "a sequence can only grow before it starts and while it is not nested");
    return false;
  }
  return true;
}
}  // namespace

Sequence Sequence::Append(const Tween& tween) const {
  const detail::TweenCore* seq = Core();
  return seq ? Place(seq->duration, tween) : *this;
}

Sequence Sequence::Join(const Tween& tween) const {
  detail::TweenCore* seq = Core();
  if (!CanGrow(seq)) return *this;
  // lastAddedAt changes only when a tween is added, so Join after an interval or callback still
  // lines up with the last tween.
  return Place(seq->lastAddedAt, tween);
}

Sequence Sequence::Insert(float atSeconds, const Tween& tween) const {
  return Place(std::max(0.0, static_cast<double>(atSeconds)), tween);
}

Sequence Sequence::Place(double at, const Tween& tween) const {
  detail::TweenCore* seq = Core();
  if (!CanGrow(seq)) return *this;
  // Slots have meaning only within one system, so a handle from another scene is treated as dead.
  detail::TweenCore* child = tween.m_system == m_system ? tween.Core() : nullptr;
  // A child that has already started or sits in a sequence already has a clock driving it, and a
  // sequence cannot contain itself.
  if (!child || child == seq || child->nested || child->started) {
    CM_LOG_WARN("TWEEN", "only a fresh tween of the same scene can join a sequence");
    return *this;
  }
  TweenSystem* system = System();
  TweenSystem::BusyScope scope(*system);
  system->AddToSequence(*seq, at, *child);
  return *this;
}

Sequence Sequence::AppendInterval(float seconds) const {
  if (detail::TweenCore* seq = Core(); CanGrow(seq)) seq->duration += std::max(0.0f, seconds);
  return *this;
}

Sequence Sequence::AppendCallback(std::function<void()> callback) const {
  detail::TweenCore* seq = Core();
  if (!CanGrow(seq)) return *this;
  System()->AddCallback(*seq, seq->duration, std::move(callback));
  return *this;
}

Sequence Sequence::InsertCallback(float atSeconds, std::function<void()> callback) const {
  detail::TweenCore* seq = Core();
  if (!CanGrow(seq)) return *this;
  System()->AddCallback(*seq, atSeconds, std::move(callback));
  return *this;
}

}  // namespace engine
