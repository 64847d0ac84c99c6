#pragma once
// What a component builder gets while a layout is instantiated: the layout's root and the
// means to refer to other objects of the layout by path, resolved once the whole tree exists.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace engine::ui {

class LayoutContext {
 public:
  explicit LayoutContext(SceneObject& root) : m_root(&root) {}

  SceneObject& GetRoot() const { return *m_root; }

  // Calls apply with the object at `path` once the tree is built. Paths are relative to `from`
  // ("Viewport/Content"; ".." climbs; "." or "" is `from` itself) or, starting with "/", to the
  // layout's root. A missing object is a layout error naming `where` (file:line).
  void Resolve(SceneObject& from, std::string path, std::string where, std::function<void(SceneObject&)> apply);
  template <class T>
  void ResolveComponent(SceneObject& from, std::string path, std::string where, std::function<void(T&)> apply) {
    Resolve(from, path, where, [this, path, where, apply = std::move(apply)](SceneObject& o) {
      if (T* t = o.GetComponent<T>())
        apply(*t);
      else
        AddError(where + ": \"" + path + "\" has no such component");
    });
  }
  void AddError(std::string error);

  // Runs the pending resolutions; returns the first error (empty when none).
  std::string Finish();
  static SceneObject* FindByPath(SceneObject& from, SceneObject& root, std::string_view path);

 private:
  struct Pending {
    WeakRef<SceneObject> from;
    std::string path;
    std::string where;
    std::function<void(SceneObject&)> apply;
  };
  SceneObject* m_root;
  std::vector<Pending> m_pending;
  std::vector<std::string> m_errors;
};

}  // namespace engine::ui
