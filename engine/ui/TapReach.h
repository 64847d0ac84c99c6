#pragma once
// Where a tap at a screen point lands, seen from the element meant to take it. The driver's `tap`
// and the layout lint ask the same question, so a control the lint passes is one a finger reaches.
#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class EventSystem;

struct TapReach {
  SceneObject* hit = nullptr;  // topmost touch target at the point; nullptr when there is none
  bool reaches = false;        // the tap lands on the element (or on what the element sits in)
};

// The topmost touch target at `point` and whether a tap there reaches `object`: the hit is the
// object or lies inside it, or the object is a label without touch targets of its own sitting
// in the hit control.
TapReach ReachAt(EventSystem& events, Scene& scene, SceneObject& object, glm::vec2 point);

// A subtree (the object included) holding a live touch target.
bool HasTouchTarget(const SceneObject& object);

}  // namespace engine::ui
