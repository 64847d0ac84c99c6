/*
 * Draws a scene's UI in one pass: it updates the layout, collects the elements into a reused list,
 * then draws each visible one with its own alpha and clip.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/render/UiBatch.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void UiRenderer::Render(Scene& scene, UiBatch& batch) {
  const glm::vec2 screen(static_cast<float>(batch.GetScreenWidth()), static_cast<float>(batch.GetScreenHeight()));
  // A screen under one pixel wide or high skips the layout; collecting and drawing still run.
  if (screen.x >= 1.0f && screen.y >= 1.0f) CanvasTree::UpdateLayout(scene, screen);
  CanvasTree::Collect(scene, m_elements);
  UiDrawState state;
  state.unscaledTime = scene.GetTime().unscaledTime;
  m_drawn = 0;
  for (const UiElement& e : m_elements) {
    if (e.alpha <= 0.0f) continue;
    if (e.clipped && (e.clip.w <= 0.0f || e.clip.h <= 0.0f)) continue;
    state.alpha = e.alpha;
    if (e.clipped) batch.PushClip(e.clip);
    e.graphic->Draw(batch, state);
    if (e.clipped) batch.PopClip();
    ++m_drawn;
  }
}

}  // namespace engine::ui
