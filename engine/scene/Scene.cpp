/*
 * Owns the scene's objects and systems and advances them one frame at a time in Step. A component
 * that goes live joins the update list and, until it has started, the start queue;
 * RunPendingStarts calls Start, and RunPhase passes over components that have not started. Destroy
 * only queues weak references, which ProcessDestroyQueue turns into real teardown near the end of
 * the frame. Callbacks can change these lists while they are walked, so queues are swapped out
 * first, and update slots are nulled and later squeezed out by CompactUpdateList.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "engine/scene/Assert.h"

namespace engine {
namespace {
Scene* g_current = nullptr;
}

Scene::Scene() : m_clock(std::make_unique<SystemWallClock>()) {}

Scene::~Scene() {
  Clear();
  // Systems go last: components may still talk to them while being destroyed.
  m_systems.clear();
  m_systemByType.clear();
  if (g_current == this) g_current = nullptr;
}

Scene* Scene::Current() { return g_current; }
void Scene::MakeCurrent() { g_current = this; }

SceneObject* Scene::CreateObject(std::string name, SceneObject* parent) {
  auto object = std::make_unique<SceneObject>(*this, std::move(name));
  SceneObject* raw = object.get();
  NoteStructureChange();
  // Must equal the object's position in m_objects; DestroyObjectNow relies on it to remove the
  // object without a search.
  raw->m_storageIndex = m_objects.size();
  m_objects.push_back(std::move(object));
  if (parent) {
    raw->m_parent = parent;
    parent->m_children.push_back(raw);
    raw->m_activeInHierarchy = parent->m_activeInHierarchy;
  } else {
    m_roots.push_back(raw);
  }
  return raw;
}

void Scene::AddRoot(SceneObject* o) { m_roots.push_back(o); }
void Scene::RemoveRoot(SceneObject* o) { m_roots.erase(std::remove(m_roots.begin(), m_roots.end(), o), m_roots.end()); }

void Scene::Destroy(SceneObject* object) {
  NoteStructureChange();
  if (!object || object->m_destroyRequested) return;
  // The flag makes a second request a no-op, so an object is queued once. If its parent is torn
  // down first, the queued WeakRef simply reads empty.
  object->m_destroyRequested = true;
  m_destroyObjects.emplace_back(object);
}

void Scene::Destroy(Component* component) {
  NoteStructureChange();
  if (!component || component->m_destroyRequested) return;
  component->m_destroyRequested = true;
  m_destroyComponents.emplace_back(component);
}

SceneObject* Scene::Find(std::string_view nameOrPath) const {
  const size_t slash = nameOrPath.find('/');
  if (slash != std::string_view::npos) {
    const std::string_view rootName = nameOrPath.substr(0, slash);
    // Root names may repeat: when one matching root lacks the rest of the path, the next is tried.
    for (SceneObject* root : m_roots)
      if (root->GetName() == rootName && root->IsActiveInHierarchy() && !root->IsDestroying()) {
        SceneObject* found = root->Find(nameOrPath.substr(slash + 1));
        if (found && found->IsActiveInHierarchy()) return found;
      }
    return nullptr;
  }
  // Without a slash, children match as well as roots. Among equal names the first in storage order
  // wins, and that order shifts when objects are destroyed.
  for (const auto& o : m_objects)
    if (o->GetName() == nameOrPath && o->IsActiveInHierarchy() && !o->IsDestroying()) return o.get();
  return nullptr;
}

void Scene::RegisterSystem(std::type_index type, std::unique_ptr<SceneSystem> system, int order) {
  CM_ASSERT(m_systemByType.find(type) == m_systemByType.end(), "a system type is added once per scene");
  m_systemByType[type] = system.get();
  SystemEntry entry{order, std::move(system)};
  // upper_bound places a new system after those of equal order, so ties run in the order they were
  // added.
  auto it = std::upper_bound(m_systems.begin(), m_systems.end(), order,
                             [](int o, const SystemEntry& e) { return o < e.order; });
  m_systems.insert(it, std::move(entry));
}

void Scene::OnComponentLive(Component& c) {
  // Zero means either not looked up yet or no phase used. The lookup settles both: an unknown type
  // starts with all phases, and a type found to use none gets 0 again and stays off the update
  // list.
  if (c.m_phases == 0) {
    const auto known = m_phasesByType.find(std::type_index(typeid(c)));
    c.m_phases = known == m_phasesByType.end() ? kAllPhases : known->second;
  }
  if (c.m_phases != 0) {
    c.m_updateIndex = static_cast<int>(m_updateList.size());
    m_updateList.push_back(&c);
  }
  if (!c.m_started && !c.m_startQueued) {
    c.m_startQueued = true;
    m_startQueue.emplace_back(&c);
  }
}

void Scene::OnComponentNotLive(Component& c) {
  if (c.m_updateIndex >= 0 && static_cast<size_t>(c.m_updateIndex) < m_updateList.size() &&
      m_updateList[static_cast<size_t>(c.m_updateIndex)] == &c) {
    // The slot is nulled rather than erased because RunPhase may be walking the list, and the
    // other components' m_updateIndex values must stay true.
    m_updateList[static_cast<size_t>(c.m_updateIndex)] = nullptr;
    m_updateListDirty = true;
  }
  c.m_updateIndex = -1;
}

void Scene::RunPhase(uint8_t phase, void (Component::*call)()) {
  // The count is fixed up front, so components that go live during this phase wait for the next
  // one. Indexing also survives the list reallocating when they are appended.
  const size_t count = m_updateList.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = m_updateList[i];
    if (!c || !c->m_started || !(c->m_phases & phase)) continue;
    detail::g_phaseUnheard = false;
    (c->*call)();
    if (!detail::g_phaseUnheard) continue;
    // Destruction waits for the end of the frame, so the component is still here to be marked.
    c->m_phases &= static_cast<uint8_t>(~phase);
    // Narrows the mask for the whole type. A type that only uses Update goes from 7 to 6 after the
    // fixed phase and to 2 after the late one, and its later components start at 2.
    m_phasesByType.try_emplace(std::type_index(typeid(*c)), kAllPhases).first->second &= static_cast<uint8_t>(~phase);
    if (c->m_phases == 0 && m_updateList[i] == c) {
      m_updateList[i] = nullptr;
      c->m_updateIndex = -1;
      m_updateListDirty = true;
    }
  }
}

void Scene::CompactUpdateList() {
  if (!m_updateListDirty) return;
  size_t out = 0;
  for (size_t i = 0; i < m_updateList.size(); ++i) {
    Component* c = m_updateList[i];
    if (!c) continue;
    c->m_updateIndex = static_cast<int>(out);
    m_updateList[out++] = c;
  }
  m_updateList.resize(out);
  m_updateListDirty = false;
}

void Scene::RunPendingStarts() {
  // Start may enable further components; loop until the queue stays empty.
  while (!m_startQueue.empty()) {
    std::vector<WeakRef<Component>> queue;
    // Start may queue more components, so the batch is moved out and new entries land in the
    // emptied member.
    queue.swap(m_startQueue);
    for (auto& ref : queue) {
      Component* c = ref.Get();
      if (!c) continue;
      c->m_startQueued = false;
      if (c->m_started || c->m_destroyed) continue;
      if (!c->m_live) continue;  // starts when it next becomes live
      // Set before the call, so going off and on again inside Start does not queue a second one.
      c->m_started = true;
      c->Start();
    }
  }
}

void Scene::Step(float unscaledDeltaTime) {
  Time& t = m_time;
  if (unscaledDeltaTime < 0.0f) unscaledDeltaTime = 0.0f;
  t.unscaledDeltaTime = unscaledDeltaTime;
  const float clamped = std::min(unscaledDeltaTime, t.maximumDeltaTime);
  const float scaled = clamped * t.timeScale;
  t.realtimeSinceStartup += unscaledDeltaTime;
  t.unscaledTime += unscaledDeltaTime;
  t.frameCount += 1;

  for (auto& s : m_systems) s.system->BeginFrame(*this);
  RunPendingStarts();

  // Fixed steps catch scaled time up in 0.02 s slices, a few per frame at most.
  int steps = 0;
  // t.time still holds the previous frame's end here, so t.time + scaled is the target. From zero,
  // a 0.05 s frame runs two 0.02 s steps and leaves 0.01 s for later frames. The small tolerance
  // keeps rounding from postponing a step that lands on the target.
  while (t.fixedTime + t.fixedDeltaTime <= t.time + scaled + 1e-7 && steps < t.maxSubSteps) {
    t.inFixedStep = true;
    t.deltaTime = t.fixedDeltaTime;
    RunPhase(kFixedPhase, &Component::FixedUpdate);
    for (auto& s : m_systems) s.system->FixedStep(*this, t.fixedDeltaTime);
    t.fixedTime += t.fixedDeltaTime;
    t.inFixedStep = false;
    ++steps;
    RunPendingStarts();
  }
  if (steps == t.maxSubSteps && t.fixedTime + t.fixedDeltaTime <= t.time + scaled) {
    // With timeScale 2, a clamped 0.1 s frame asks for 0.2 s, but five steps cover only 0.1 s; the
    // rest is skipped here.
    t.fixedTime = t.time + scaled;  // drop what could not be simulated rather than spiral
  }

  t.time += scaled;
  t.deltaTime = scaled;

  RunPendingStarts();
  RunPhase(kUpdatePhase, &Component::Update);
  m_scheduler.Tick(t);
  for (auto& s : m_systems) s.system->Update(*this);
  RunPhase(kLatePhase, &Component::LateUpdate);
  for (auto& s : m_systems) s.system->LateUpdate(*this);

  ProcessDestroyQueue();
  CompactUpdateList();
  for (auto& s : m_systems) s.system->EndFrame(*this);
}

// Each round takes the queues as they stand, components before objects. Requests left after the
// last round stay queued for the next frame.
void Scene::ProcessDestroyQueue() {
  // OnDestroy may destroy more; bounded so a destroy loop cannot hang the frame.
  for (int round = 0; round < 16 && (!m_destroyObjects.empty() || !m_destroyComponents.empty()); ++round) {
    std::vector<WeakRef<Component>> components;
    components.swap(m_destroyComponents);
    for (auto& ref : components)
      if (Component* c = ref.Get()) DestroyComponentNow(c);
    std::vector<WeakRef<SceneObject>> objects;
    objects.swap(m_destroyObjects);
    for (auto& ref : objects)
      if (SceneObject* o = ref.Get()) DestroyObjectNow(o);
  }
}

void Scene::DestroyComponentNow(Component* c) {
  NoteStructureChange();
  SceneObject& owner = c->GetObject();
  if (c->m_live) {
    c->m_live = false;
    OnComponentNotLive(*c);
    c->OnDisable();
  }
  if (c->m_awoken && !c->m_destroyed) {
    // Set before OnDestroy, so the callback cannot run twice and GetComponent no longer returns
    // this component during it.
    c->m_destroyed = true;
    c->OnDestroy();
  }
  c->m_destroyed = true;
  m_scheduler.CancelAll(c);
  auto& list = owner.m_components;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      // Taken out of the list before it is freed, so the destructor runs with the owner's
      // component list already consistent.
      std::unique_ptr<Component> doomed = std::move(*it);
      list.erase(it);
      break;
    }
}

void Scene::DestroyObjectNow(SceneObject* o) {
  NoteStructureChange();
  o->m_destroyRequested = true;
  // Children first, last child first.
  while (!o->m_children.empty()) DestroyObjectNow(o->m_children.back());
  // Two passes, last component first: every live component gets OnDisable before the first
  // OnDestroy, so none is disabled after a sibling's OnDestroy.
  for (size_t i = o->m_components.size(); i-- > 0;) {
    Component* c = o->m_components[i].get();
    if (c->m_live) {
      c->m_live = false;
      OnComponentNotLive(*c);
      c->OnDisable();
    }
  }
  for (size_t i = o->m_components.size(); i-- > 0;) {
    Component* c = o->m_components[i].get();
    if (c->m_awoken && !c->m_destroyed) {
      c->m_destroyed = true;
      c->OnDestroy();
    }
    c->m_destroyed = true;
  }
  // Components are freed before the object so their destructors may still read it.
  while (!o->m_components.empty()) o->m_components.pop_back();
  if (o->m_parent) {
    auto& siblings = o->m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
    o->m_parent = nullptr;
  } else {
    RemoveRoot(o);
  }
  const size_t index = o->m_storageIndex;
  CM_ASSERT(index < m_objects.size() && m_objects[index].get() == o, "object storage out of sync");
  // Fills the gap with the last object instead of shifting the rest: removing index 1 of 4 moves
  // index 3 to 1. The doomed object is freed on return, once storage is consistent again.
  std::unique_ptr<SceneObject> doomed = std::move(m_objects[index]);
  if (index + 1 != m_objects.size()) {
    m_objects[index] = std::move(m_objects.back());
    m_objects[index]->m_storageIndex = index;
  }
  m_objects.pop_back();
}

void Scene::Clear() {
  // Stops a callback that calls Clear from starting a second teardown inside the first.
  if (m_clearing) return;
  m_clearing = true;
  while (!m_roots.empty()) DestroyObjectNow(m_roots.back());
  m_destroyObjects.clear();
  m_destroyComponents.clear();
  m_startQueue.clear();
  m_updateList.clear();
  m_updateListDirty = false;
  m_scheduler.Clear();
  m_clearing = false;
}

}  // namespace engine
