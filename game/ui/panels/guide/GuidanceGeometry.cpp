/*
 * Supplies the coordinate and damping maths the circle and rectangle guidance controllers share.
 * Target corners pass through screen space into the mask's local space.
 */
#include "game/ui/panels/guide/GuidanceGeometry.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Spotlight.h"

namespace GuidanceGeometry {

bool TargetCorners(const engine::ui::Spotlight& mask, const engine::SceneObject& target, std::array<glm::vec2, 4>& out) {
  engine::ui::RectTransform* maskRect = mask.GetRectTransform();
  engine::ui::RectTransform* targetRect = engine::ui::RectTransform::Find(target);
  if (!maskRect || !targetRect) return false;
  glm::vec2 screen[4];
  targetRect->GetScreenCorners(screen);
  // Subtracting the centre puts the origin mid-rect: if local x runs from 0 to 800, a corner at
  // 500 becomes 100.
  const glm::vec2 centre = maskRect->GetRect().Center();
  for (int i = 0; i < 4; ++i) {
    glm::vec2 local(0.0f);
    // Earlier corners may already be written to out, so callers must ignore it on false.
    if (!maskRect->ScreenToLocal(screen[i], local)) return false;
    out[static_cast<size_t>(i)] = local - centre;
  }
  return true;
}

std::array<glm::vec2, 4> MaskCorners(const engine::ui::Spotlight& mask) {
  engine::ui::RectTransform* rect = mask.GetRectTransform();
  // Without a rect all four corners fall on the origin.
  const glm::vec2 half = rect ? rect->GetSize() * 0.5f : glm::vec2(0.0f);
  return {glm::vec2(-half.x, -half.y), glm::vec2(-half.x, half.y), glm::vec2(half.x, half.y), glm::vec2(half.x, -half.y)};
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  return engine::ui::ScrollRect::SmoothDamp(current, target, velocity, smoothTime, dt);
}

}  // namespace GuidanceGeometry
