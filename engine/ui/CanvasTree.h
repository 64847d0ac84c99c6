#pragma once
// Walks the UI trees of a scene: the layout pass (root canvases sized to the screen, size
// fitters children first, layout groups parents first) and the draw list (every visible graphic
// in draw order with its clip, group alpha and touch flags). Hit testing and drawing both read
// the draw list, so what a player sees on top is what takes the touch.
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/UiBatch.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

struct UiElement {
  Graphic* graphic = nullptr;
  SceneObject* object = nullptr;
  float alpha = 1.0f;           // canvas group alpha
  bool blocksRaycasts = true;   // canvas groups let touches hit it
  bool interactable = true;     // canvas groups allow interaction
  bool clipped = false;         // inside a RectMask
  ScreenRect clip;              // screen pixels, when clipped
  int sortOrder = 0;            // of its canvas
};

class CanvasTree {
 public:
  // Active canvases on scene root objects (where root canvases live), lowest sort order first.
  static void FindRootCanvases(const Scene& scene, std::vector<Canvas*>& out);
  // Sizes the root canvases to the screen (a zero size keeps their own) and lays them out.
  static void UpdateLayout(const Scene& scene, glm::vec2 screenSize);
  // Graphics of all active canvases, first drawn first. Reuses out's storage.
  static void Collect(const Scene& scene, std::vector<UiElement>& out);
  // Topmost touch target at a screen pixel in a collected list; nullptr over nothing.
  static const UiElement* Raycast(const std::vector<UiElement>& elements, glm::vec2 screen);
};

}  // namespace engine::ui
