/*
 * Raycasts at a point and compares the hit with the wanted object by their places in the
 * hierarchy.
 */
#include "engine/ui/TapReach.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool HasTouchTarget(const SceneObject& object) {
  if (!object.IsActiveInHierarchy()) return false;
  for (const auto& c : object.GetComponents())
    if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->IsActiveAndEnabled() && g->GetRaycastTarget()) return true;
  for (SceneObject* child : object.GetChildren())
    if (HasTouchTarget(*child)) return true;
  return false;
}

TapReach ReachAt(EventSystem& events, Scene& scene, SceneObject& object, glm::vec2 point) {
  TapReach out;
  out.hit = events.RaycastTop(scene, point);
  SceneObject* hit = out.hit;
  // The last case covers a plain label inside a button. If the label had its own target, hitting
  // the button instead would mean the label was missed.
  out.reaches = hit == &object || (hit && hit->IsChildOf(&object)) ||
                (hit && object.IsChildOf(hit) && !HasTouchTarget(object));
  return out;
}

}  // namespace engine::ui
