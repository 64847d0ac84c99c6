#include "game/services/ExtendFun.h"

#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/WeakRef.h"

namespace {
// One waiting routine. Routines are pooled: the scheduler's action captures only a pointer, so a
// frame of waiting allocates nothing once the pool is warm.
struct Routine {
  engine::WeakRef<engine::Component> owner;
  bool byFrames = false;
  double due = 0.0;  // scaled seconds
  int frames = 0;
  int delayFrames = 0;
  std::function<void()> fun;
  bool inUse = false;
};

std::vector<std::unique_ptr<Routine>>& Routines() {
  static std::vector<std::unique_ptr<Routine>> routines;
  return routines;
}

void Free(Routine* r) {
  r->inUse = false;
  r->owner.Reset();
  r->fun = nullptr;
}

Routine* Acquire() {
  // An owner destroyed while its routine waited took the scheduled step with it; reclaim those.
  Routine* spare = nullptr;
  for (auto& r : Routines()) {
    if (r->inUse && !r->owner) Free(r.get());
    if (!r->inUse && !spare) spare = r.get();
  }
  if (!spare) {
    Routines().push_back(std::make_unique<Routine>());
    spare = Routines().back().get();
  }
  spare->inUse = true;
  return spare;
}

bool OwnerRuns(const engine::Component* owner) { return owner && owner->GetObject().IsActiveInHierarchy(); }

void Step(Routine* r) {
  engine::Component* owner = r->owner.Get();
  if (!OwnerRuns(owner)) {
    Free(r);  // stopped with its owner, like any routine of a deactivated object
    return;
  }
  const bool due = r->byFrames ? ++r->frames >= r->delayFrames : owner->GetScene().GetTime().time + 1e-9 >= r->due;
  if (due) {
    std::function<void()> fun = std::move(r->fun);
    Free(r);
    if (fun) fun();
    return;
  }
  owner->GetScene().GetScheduler().AfterFrames(owner, 1, [r] { Step(r); });
}

bool CanStart(engine::Component* owner, const char* what) {
  if (OwnerRuns(owner) && !owner->IsDestroying()) return true;
  CM_LOG_WARN("SERVICES", "%s: the owner is missing or inactive; the action is dropped", what);
  return false;
}
}  // namespace

void ExtendFun::DelayDoSecond(engine::Component* owner, float delay, std::function<void()> fun) {
  if (!CanStart(owner, "DelayDoSecond")) return;
  Routine* r = Acquire();
  r->owner = owner;
  r->byFrames = false;
  r->due = owner->GetScene().GetTime().time + static_cast<double>(delay);
  r->fun = std::move(fun);
  owner->GetScene().GetScheduler().AfterFrames(owner, 1, [r] { Step(r); });
}

void ExtendFun::DelayDoFrame(engine::Component* owner, int delay, std::function<void()> fun) {
  if (!CanStart(owner, "DelayDoFrame")) return;
  if (delay <= 0) {
    if (fun) fun();
    return;
  }
  Routine* r = Acquire();
  r->owner = owner;
  r->byFrames = true;
  r->frames = 0;
  r->delayFrames = delay;
  r->fun = std::move(fun);
  owner->GetScene().GetScheduler().AfterFrames(owner, 1, [r] { Step(r); });
}

size_t ExtendFun::PendingCount() {
  size_t n = 0;
  for (const auto& r : Routines()) n += r->inUse && r->owner ? 1 : 0;
  return n;
}
