#pragma once
// Component lookups for the UI's per-frame paths. SceneObject::GetComponent<T> runs a
// dynamic_cast per component, which dominates a layout pass over a few hundred elements; for
// final classes an exact type comparison finds the same component far cheaper.
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace engine::ui::detail {

// Whether `c` is exactly of class `type`, told by the type_info object's address: the engine and
// the game are linked into one program, where every class has one type_info object. (The
// standard comparison also compares the two names character by character whenever the objects
// differ, so every component that is not the one sought cost a string compare, on every frame
// the layout ran: a fortieth of a busy headless frame.)
inline bool IsExactly(const Component& c, const std::type_info& type) { return &typeid(c) == &type; }

template <class T>
T* FindExact(const SceneObject& object) {
  static_assert(std::is_final_v<T>, "exact lookups are only right for final classes");
  for (const auto& c : object.GetComponents())
    if (IsExactly(*c, typeid(T))) return static_cast<T*>(c.get());
  return nullptr;
}

}  // namespace engine::ui::detail
