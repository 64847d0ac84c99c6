#pragma once
// A darkened overlay over its own rect with one clear hole (UiBatch::DrawSpotlight), for pointing
// the player at one element. The hole is set in the canvas units of this rect, measured from its
// centre (+y up), so a spotlight stretched over the canvas takes canvas coordinates; it is turned
// into screen pixels when drawn. The values are the component's own, so a run without a GPU
// reads the hole as it stands.
#include <glm/glm.hpp>

#include "engine/render/UiBatch.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Spotlight : public Graphic {
 public:
  // A hole larger than any screen: nothing is darkened but the corners of a huge canvas.
  static constexpr float kOpenRadius = 1500.0f;

  Spotlight() { SetColor(Color(0, 0, 0, 0.7f)); }

  SpotlightShape GetShape() const { return m_shape; }
  void SetShape(SpotlightShape shape) { m_shape = shape; }
  glm::vec2 GetCenter() const { return m_center; }
  void SetCenter(glm::vec2 c) { m_center = c; }
  float GetRadius() const { return m_radius; }
  void SetRadius(float r) { m_radius = r; }
  float GetHalfWidth() const { return m_halfSize.x; }
  float GetHalfHeight() const { return m_halfSize.y; }
  void SetHalfSize(glm::vec2 half) { m_halfSize = half; }
  // Width of the faded edge, canvas units.
  float GetSoftness() const { return m_softness; }
  void SetSoftness(float s) { m_softness = s; }

  // The hole in screen pixels as it is drawn now (layout as of the last pass).
  SpotlightHole ScreenHole(float groupAlpha = 1.0f) const;

  void Draw(UiBatch& batch, const UiDrawState& state) override;

 private:
  SpotlightShape m_shape = SpotlightShape::Circle;
  glm::vec2 m_center{0.0f};
  float m_radius = kOpenRadius;
  glm::vec2 m_halfSize{kOpenRadius};
  float m_softness = 24.0f;
};

}  // namespace engine::ui
