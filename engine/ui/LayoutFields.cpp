/*
 * Keeps pairs of a name and an object in a component on a root object. Bind finds an object by its
 * path and hands it to Set, which stores it in a weak reference; Get searches the list by name.
 */
#include "engine/ui/LayoutFields.h"

#include <string>

#include "engine/scene/Log.h"

namespace engine::ui {

LayoutFields& LayoutFields::On(SceneObject& root) {
  if (LayoutFields* f = root.GetComponent<LayoutFields>()) return *f;
  return *root.AddComponent<LayoutFields>();
}

SceneObject* LayoutFields::Bind(std::string name, std::string_view path) {
  SceneObject* found = GetObject().Find(path);
  if (!found) {
    CM_LOG_WARN("UI", "%s: field %s: no child at \"%.*s\"", GetObject().GetName().c_str(), name.c_str(),
                static_cast<int>(path.size()), path.data());
    return nullptr;
  }
  // A failed lookup has already returned, so it leaves an earlier binding of the same name in
  // place.
  Set(std::move(name), found);
  return found;
}

int LayoutFields::BindAll(std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
  int missing = 0;
  for (const auto& [name, path] : fields)
    if (!Bind(std::string(name), path)) ++missing;
  return missing;
}

void LayoutFields::Set(std::string name, SceneObject* object) {
  // Binding a name again redirects its entry, which keeps names unique in the list.
  for (auto& f : m_fields)
    if (f.first == name) {
      f.second = object;
      return;
    }
  m_fields.emplace_back(std::move(name), WeakRef<SceneObject>(object));
}

SceneObject* LayoutFields::Get(std::string_view name) const {
  for (const auto& f : m_fields)
    if (f.first == name) return f.second.Get();
  return nullptr;
}

void LayoutFields::ReportMissingComponent(std::string_view path) const {
  CM_LOG_WARN("UI", "%s: the object at \"%.*s\" lacks the bound component", GetObject().GetName().c_str(),
              static_cast<int>(path.size()), path.data());
}

}  // namespace engine::ui
