/*
 * Maintains an object's place in the hierarchy and the active state that follows from it.
 * SetActive and SetParent work out whether the object is now active under its parent, and
 * PropagateActive carries a change down the tree. At each object UpdateComponentLiveness turns
 * that into Awake, OnEnable and OnDisable calls and tells the scene which components are live.
 * State is written before those callbacks run, because they may call back into the same objects.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>

#include "engine/scene/Assert.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : m_scene(scene), m_name(std::move(name)), m_transform(*this) {}

// Defined here because freeing the components needs the full Component type, which the header only
// forward-declares.
SceneObject::~SceneObject() = default;

bool SceneObject::IsDestroyed(const Component& c) { return c.m_destroyed; }

void SceneObject::SetLayer(std::string_view layerName) {
  int layer = Layers::NameToLayer(layerName);
  if (layer < 0) layer = Layers::Register(layerName);
  // Registration can fail too, and the object then falls back to layer 0.
  m_layer = layer < 0 ? 0 : layer;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  m_scene.NoteStructureChange();
  Component& c = *component;
  // The owner and the list entry are set before liveness is updated, so Awake can already reach
  // its object and be found by GetComponent.
  c.m_object = this;
  m_components.push_back(std::move(component));
  UpdateComponentLiveness(c);
}

// Brings one component's live state in line with its enabled flag and this object's activity.
void SceneObject::UpdateComponentLiveness(Component& c) {
  if (c.m_destroyed) return;
  const bool shouldLive = m_activeInHierarchy && c.m_enabled && !c.m_destroyRequested;
  // Awake depends on the object being active, not on the component being enabled, and runs once.
  if (m_activeInHierarchy && !c.m_awoken && !c.m_destroyRequested) {
    c.m_awoken = true;
    c.Awake();
    if (c.m_destroyed || c.m_destroyRequested) return;
  }
  const bool shouldLiveNow = m_activeInHierarchy && c.m_enabled && !c.m_destroyRequested;
  // Awake may have changed the flags, so both the earlier and the fresh answer must be true. A
  // component disabled before Awake is not made live by this call, even if Awake enables it.
  if (shouldLive && shouldLiveNow && !c.m_live) {
    c.m_live = true;
    m_scene.OnComponentLive(c);
    c.OnEnable();
  } else if (!shouldLiveNow && c.m_live) {
    c.m_live = false;
    m_scene.OnComponentNotLive(c);
    c.OnDisable();
  }
}

void SceneObject::PropagateActive(bool active) {
  m_activeInHierarchy = active;
  // Components may add components while being enabled; index, don't iterate.
  for (size_t i = 0; i < m_components.size(); ++i) UpdateComponentLiveness(*m_components[i]);
  // A copy, since callbacks may re-parent children; the check below skips those that have left. A
  // child switched off itself is already inactive, and so is its subtree.
  std::vector<SceneObject*> children = m_children;
  for (SceneObject* child : children)
    if (child->m_activeSelf && child->m_parent == this) child->PropagateActive(active);
}

void SceneObject::SetActive(bool active) {
  if (m_activeSelf == active) return;
  m_scene.NoteStructureChange();
  m_activeSelf = active;
  const bool parentActive = m_parent ? m_parent->m_activeInHierarchy : true;
  const bool now = parentActive && m_activeSelf;
  if (now != m_activeInHierarchy) PropagateActive(now);
}

void SceneObject::SetParent(SceneObject* parent, bool worldPositionStays) {
  if (parent == m_parent) return;
  m_scene.NoteStructureChange();
  CM_ASSERT(!parent || (&parent->m_scene == &m_scene), "parent must be in the same scene");
  for (SceneObject* p = parent; p; p = p->m_parent)
    if (p == this) {
      CM_ASSERT(false, "an object cannot become its own descendant");
      return;
    }
  // Read before relinking, while the old parent still determines the world pose.
  const glm::vec3 worldPos = m_transform.GetPosition();
  const glm::quat worldRot = m_transform.GetRotation();
  const glm::vec3 worldScale = m_transform.GetLossyScale();

  if (m_parent) {
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  } else {
    m_scene.RemoveRoot(this);
  }
  m_parent = parent;
  if (m_parent)
    m_parent->m_children.push_back(this);
  else
    m_scene.AddRoot(this);

  m_transform.Invalidate();
  if (worldPositionStays) {
    m_transform.SetPosition(worldPos);
    m_transform.SetRotation(worldRot);
    const glm::vec3 parentScale = m_parent ? m_parent->GetTransform().GetLossyScale() : glm::vec3(1.0f);
    glm::vec3 local = worldScale;
    // World scale 2 under a parent scale of 4 gives local 0.5. A zero parent scale cannot be
    // divided out, so the world value is used as it is.
    for (int i = 0; i < 3; ++i) local[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : worldScale[i];
    m_transform.SetLocalScale(local);
  }
  // Done last, so OnEnable and OnDisable see the new parent and the final pose.
  const bool now = (m_parent ? m_parent->m_activeInHierarchy : true) && m_activeSelf;
  if (now != m_activeInHierarchy) PropagateActive(now);
}

int SceneObject::GetSiblingIndex() const {
  const auto& list = m_parent ? m_parent->m_children : m_scene.GetRoots();
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  auto& list = m_parent ? m_parent->m_children : m_scene.m_roots;
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  // The index counts positions after removal: moving A to 2 in A, B, C, D gives B, C, A, D.
  // SetAsLastSibling passes the full size and relies on this clamp.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

void SceneObject::SetAsLastSibling() {
  const auto& list = m_parent ? m_parent->m_children : m_scene.GetRoots();
  SetSiblingIndex(static_cast<int>(list.size()));
}

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* p = m_parent; p; p = p->m_parent)
    if (p == ancestor) return true;
  return false;
}

// Empty segments are skipped, so "a//b/" equals "a/b" and an empty path returns this object. Only
// the first child matching a segment is followed, with no return to a later namesake.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (segment.empty()) continue;
    const SceneObject* next = nullptr;
    for (SceneObject* child : current->m_children)
      if (child->m_name == segment && !child->m_destroyRequested) {
        next = child;
        break;
      }
    if (!next) return nullptr;
    current = next;
  }
  return const_cast<SceneObject*>(current);
}

std::string SceneObject::GetPath() const {
  std::string path = m_name;
  for (const SceneObject* p = m_parent; p; p = p->m_parent) path = p->m_name + "/" + path;
  return path;
}

}  // namespace engine
