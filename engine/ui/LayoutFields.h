#pragma once
// The fields of a window: names bound once to objects of its layout, kept on the window's root
// so that code and the automation driver (path segments "@Name") find the same objects
// whatever the layout calls or wherever it puts them.
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {

class LayoutFields : public Component {
 public:
  // The fields of a root object, added when it has none.
  static LayoutFields& On(SceneObject& root);

  // Binds `name` to the object at `path` below this object ("Board/RestartBtn"; "" is the root
  // itself). Returns it, or nullptr (logged with the path) when there is no such child.
  SceneObject* Bind(std::string name, std::string_view path);
  // Binds and returns the object's component T (nullptr, logged, when it has none).
  template <class T>
  T* Bind(std::string name, std::string_view path) {
    SceneObject* o = Bind(std::move(name), path);
    T* t = o ? o->GetComponent<T>() : nullptr;
    if (o && !t) ReportMissingComponent(path);
    return t;
  }
  // Binds a list of (name, path); returns how many paths were missing.
  int BindAll(std::initializer_list<std::pair<std::string_view, std::string_view>> fields);

  void Set(std::string name, SceneObject* object);
  // The bound object; nullptr when unbound or destroyed.
  SceneObject* Get(std::string_view name) const;
  template <class T>
  T* Get(std::string_view name) const {
    SceneObject* o = Get(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  const std::vector<std::pair<std::string, WeakRef<SceneObject>>>& GetFields() const { return m_fields; }

 private:
  void ReportMissingComponent(std::string_view path) const;
  std::vector<std::pair<std::string, WeakRef<SceneObject>>> m_fields;
};

}  // namespace engine::ui
