#pragma once
// Draws the UI trees of a scene into a UiBatch: graphics in draw order (canvas sort orders,
// then tree order), each inside the clip of its RectMasks and faded by its CanvasGroups. The
// caller owns the pass: batch.Begin(w, h); renderer.Render(scene, batch); batch.End().
#include <vector>

#include "engine/ui/CanvasTree.h"

namespace engine {
class Scene;
class UiBatch;
}  // namespace engine

namespace engine::ui {

class UiRenderer {
 public:
  // Lays the trees out for the batch's screen size and records them.
  void Render(Scene& scene, UiBatch& batch);
  // Graphics drawn by the last Render.
  size_t GetDrawnCount() const { return m_drawn; }

 private:
  std::vector<UiElement> m_elements;  // reused frame to frame
  size_t m_drawn = 0;
};

}  // namespace engine::ui
