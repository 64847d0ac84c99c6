#pragma once
// Component lookups for the UI's per-frame paths. SceneObject::GetComponent<T> runs a
// dynamic_cast per component, which dominates a layout pass over a few hundred elements; for
// final classes an exact type comparison finds the same component far cheaper.
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui::detail {

template <class T>
T* FindExact(const SceneObject& object) {
  static_assert(std::is_final_v<T>, "exact lookups are only right for final classes");
  for (const auto& c : object.GetComponents())
    if (typeid(*c) == typeid(T)) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace engine::ui::detail
