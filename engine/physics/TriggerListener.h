#pragma once
// Implemented by components that want trigger-volume reports: the object with the trigger collider
// and the object overlapping it both receive them, with the other side's collider. Stay arrives
// every fixed step while they overlap, also while the overlapping body sleeps. Same timing rules
// as CollisionListener, Stay going only to types that override OnTriggerStay.
#include "engine/physics/detail/StayMark.h"

namespace engine {

class BoxCollider;

class TriggerListener {
 public:
  virtual ~TriggerListener() = default;
  virtual void OnTriggerEnter(BoxCollider& /*other*/) {}
  virtual void OnTriggerStay(BoxCollider& /*other*/) { detail::g_stayUnheard = true; }
  // `other` is null when the other side has been destroyed.
  virtual void OnTriggerExit(BoxCollider* /*other*/) {}
};

}  // namespace engine
