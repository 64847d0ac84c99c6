#pragma once
// Implemented by components that want the contact reports of their object's collider. A component
// inherits it next to engine::Component; the physics world finds it on the object each report.
// Reports arrive after the fixed step that found them, one per pair and step: Enter on the first
// step of an episode of touching, Stay on every later step while they touch, Exit on the first
// step after they separate or one side was disabled or destroyed. Only live components receive
// reports; they may disable or destroy anything, their own object included.
#include "engine/physics/Collision.h"

namespace engine {

class CollisionListener {
 public:
  virtual ~CollisionListener() = default;
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
};

}  // namespace engine
