#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutEpoch.h"

namespace engine::ui {

float CanvasScaler::ScaleForScreen(glm::vec2 screen, glm::vec2 reference, float match) {
  if (!(screen.x > 0.0f) || !(screen.y > 0.0f) || !(reference.x > 0.0f) || !(reference.y > 0.0f)) return 1.0f;
  match = std::clamp(match, 0.0f, 1.0f);
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  return std::pow(2.0f, logWidth + (logHeight - logWidth) * match);
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
  if (m_mode == ScaleMode::ConstantPixelSize) return m_constantScale;
  return ScaleForScreen(screen, m_reference, m_match);
}

void CanvasScaler::Reapply() {
  if (Canvas* c = GetObject().GetComponent<Canvas>()) c->ApplyScreen();
}

void CanvasScaler::SetScaleMode(ScaleMode mode) {
  m_mode = mode;
  MarkLayoutChanged();
  Reapply();
}
void CanvasScaler::SetReferenceResolution(glm::vec2 reference) {
  m_reference = reference;
  MarkLayoutChanged();
  Reapply();
}
void CanvasScaler::SetMatchWidthOrHeight(float match) {
  m_match = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
  MarkLayoutChanged();
  Reapply();
}
void CanvasScaler::SetScaleFactor(float scale) {
  m_constantScale = scale > 1e-4f ? scale : 1e-4f;
  MarkLayoutChanged();
  Reapply();
}

}  // namespace engine::ui
