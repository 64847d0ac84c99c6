#pragma once
// An object of the scene: a name, an active flag, a layer, a parent and children, a transform and
// components. Objects are created and destroyed through their Scene; destruction is deferred to the
// end of the frame, and WeakRef<SceneObject> reads empty afterwards.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/Transform.h"
#include "engine/scene/WeakRef.h"

namespace engine {

class Component;
class Scene;

class SceneObject final : public Tracked {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject() override;

  const std::string& GetName() const { return m_name; }
  void SetName(std::string name) { m_name = std::move(name); }
  const std::string& GetTag() const { return m_tag; }
  void SetTag(std::string tag) { m_tag = std::move(tag); }

  bool IsActiveSelf() const { return m_activeSelf; }
  bool IsActiveInHierarchy() const { return m_activeInHierarchy; }
  void SetActive(bool active);

  int GetLayer() const { return m_layer; }
  void SetLayer(int layer) { m_layer = layer; }
  // Unknown names are registered on a free slot.
  void SetLayer(std::string_view layerName);

  Transform& GetTransform() { return m_transform; }
  const Transform& GetTransform() const { return m_transform; }
  Scene& GetScene() const { return m_scene; }

  SceneObject* GetParent() const { return m_parent; }
  // worldPositionStays keeps the world pose; otherwise the local values are kept.
  void SetParent(SceneObject* parent, bool worldPositionStays = true);
  const std::vector<SceneObject*>& GetChildren() const { return m_children; }
  size_t GetChildCount() const { return m_children.size(); }
  SceneObject* GetChild(size_t index) const { return index < m_children.size() ? m_children[index] : nullptr; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const SceneObject* ancestor) const;
  // Child by relative path "a/b/c" (inactive children included); nullptr when absent.
  SceneObject* Find(std::string_view path) const;
  // Path from the root, names joined by '/'.
  std::string GetPath() const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    return raw;
  }
  // First component of type T (or derived), destroyed ones excluded.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyed(*c)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : m_components)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsDestroyed(*c)) out.push_back(t);
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : m_children)
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    GetComponents<T>(out);
    for (SceneObject* child : m_children) child->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->m_parent)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& GetComponents() const { return m_components; }

  // True from Destroy() until the end of the frame, when the object goes away.
  bool IsDestroying() const { return m_destroyRequested; }

 private:
  friend class Scene;
  friend class Component;

  void Attach(std::unique_ptr<Component> component);
  static bool IsDestroyed(const Component& c);
  void PropagateActive(bool active);
  void UpdateComponentLiveness(Component& c);

  Scene& m_scene;
  std::string m_name;
  std::string m_tag;
  bool m_activeSelf = true;
  bool m_activeInHierarchy = true;
  bool m_destroyRequested = false;
  int m_layer = 0;
  Transform m_transform;
  SceneObject* m_parent = nullptr;
  std::vector<SceneObject*> m_children;
  std::vector<std::unique_ptr<Component>> m_components;
  size_t m_storageIndex = 0;
};

}  // namespace engine
