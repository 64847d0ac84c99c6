#pragma once
// Implemented by components that want the contact reports of their object's collider. A component
// inherits it next to engine::Component; the physics world finds it on the object each report.
// Reports arrive after the fixed step that found them, one per pair and step: Enter on the first
// step of an episode of touching, Stay on every later step while they touch, Exit on the first
// step after they separate or one side was disabled or destroyed. Only live components receive
// reports; they may disable or destroy anything, their own object included.
// Stay reports go only to types that override OnCollisionStay: the empty one here tells the world
// that the type does not listen, and it is not called for Stay again (so an override should not
// call this one).
#include "engine/physics/Collision.h"
#include "engine/physics/detail/StayMark.h"

namespace engine {

class CollisionListener {
 public:
  virtual ~CollisionListener() = default;
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) { detail::g_stayUnheard = true; }
  virtual void OnCollisionExit(const Collision&) {}
};

}  // namespace engine
