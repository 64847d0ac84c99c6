/*
 * Converts the hole from canvas units to screen pixels through the rect's draw transform, then
 * hands it to the batch together with the area to darken.
 */
#include "engine/ui/Spotlight.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

SpotlightHole Spotlight::ScreenHole(float groupAlpha) const {
  SpotlightHole hole;
  hole.shape = m_shape;
  hole.dim = GetDrawColor(groupAlpha);
  RectTransform* rect = GetRectTransform();
  if (!rect) return hole;
  // Canvas units about the rect's centre (+y up) -> the rect's draw space (+y down) -> screen.
  const ScreenRect local = rect->GetDrawRect();
  const Affine2D xf = rect->GetDrawTransform();
  const glm::vec2 at = local.Center() + glm::vec2(m_center.x, -m_center.y);
  hole.center = ApplyAffine(xf, at);
  // The length of each transformed axis is its scale, whatever the rotation.
  const float sx = glm::length(glm::vec2(xf[0][0], xf[0][1]));
  const float sy = glm::length(glm::vec2(xf[1][0], xf[1][1]));
  // One radius cannot follow two scales, so it takes their mean: 100 at scales 2 and 1 becomes
  // 150.
  hole.radius = m_radius * 0.5f * (sx + sy);
  hole.halfSize = {m_halfSize.x * sx, m_halfSize.y * sy};
  hole.softness = m_softness * 0.5f * (sx + sy);
  return hole;
}

void Spotlight::Draw(UiBatch& batch, const UiDrawState& state) {
  RectTransform* rect = GetRectTransform();
  if (!rect) return;
  const SpotlightHole hole = ScreenHole(state.alpha);
  if (hole.dim.a <= 0.0f) return;
  batch.DrawSpotlight(rect->GetScreenRect(), hole);
}

}  // namespace engine::ui
