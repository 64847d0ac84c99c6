#pragma once
// What a pointer handler is told: which touch, where on the screen (pixels, origin top-left),
// and what the event system knows of the press and the drag.
#include <glm/glm.hpp>

#include "engine/scene/SceneObject.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

struct PointerEventData {
  int touchId = 0;
  glm::vec2 position{0.0f};       // screen pixels now
  glm::vec2 delta{0.0f};          // since the last event of this touch
  glm::vec2 pressPosition{0.0f};  // where the touch began
  WeakRef<SceneObject> pointerEnter;     // topmost target under the touch
  WeakRef<SceneObject> pointerPress;     // object that took the press (handles down or click)
  WeakRef<SceneObject> rawPointerPress;  // topmost target at the press
  WeakRef<SceneObject> pointerDrag;      // object that takes the drag
  bool eligibleForClick = false;
  bool dragging = false;
  bool pressed = false;
  double clickTime = 0.0;
  int clickCount = 0;
  bool used = false;  // a handler may mark the event as taken
};

}  // namespace engine::ui
