#pragma once
// A picture: a sprite from an atlas by name (simple, nine-sliced or filled), or, with no sprite,
// a generated shape (a rounded rectangle with gradient, border and shadow; a plain rectangle of
// the colour by default).
#include <string>

#include "engine/ui/LayoutEpoch.h"
#include "engine/render/UiBatch.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const std::string& GetAtlas() const { return m_atlas; }
  const std::string& GetSprite() const { return m_sprite; }
  void SetSprite(std::string atlas, std::string sprite);
  void ClearSprite();
  bool HasSprite() const { return !m_sprite.empty(); }

  Type GetType() const { return m_type; }
  void SetType(Type t) { m_type = t; MarkLayoutChanged(); }
  FillMethod GetFillMethod() const { return m_fillMethod; }
  void SetFillMethod(FillMethod m) { m_fillMethod = m; }
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom, 1 right, 2 top, 3 left.
  int GetFillOrigin() const { return m_fillOrigin; }
  void SetFillOrigin(int origin) { m_fillOrigin = origin; }
  float GetFillAmount() const { return m_fillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1
  bool GetFillClockwise() const { return m_fillClockwise; }
  void SetFillClockwise(bool on) { m_fillClockwise = on; }
  bool GetPreserveAspect() const { return m_preserveAspect; }
  void SetPreserveAspect(bool on) { m_preserveAspect = on; MarkLayoutChanged(); }
  float GetSliceScale() const { return m_sliceScale; }
  void SetSliceScale(float s) { m_sliceScale = s; MarkLayoutChanged(); }

  // Shape mode (no sprite). The fill colour is the Graphic colour at the top; gradient gives the
  // bottom colour.
  float GetCornerRadius() const { return m_radius; }
  void SetCornerRadius(float r) { m_radius = r; }
  void SetGradient(Color bottom) { m_gradient = true, m_gradientBottom = bottom; }
  void ClearGradient() { m_gradient = false; }
  void SetBorder(float width, Color color) { m_borderWidth = width, m_borderColor = color; }
  void SetShadow(float size, glm::vec2 offset, Color color) { m_shadowSize = size, m_shadowOffset = offset, m_shadowColor = color; }
  ShapeStyle GetShapeStyle(float groupAlpha) const;

  void Draw(UiBatch& batch, const UiDrawState& state) override;

 private:
  std::string m_atlas;
  std::string m_sprite;
  Type m_type = Type::Simple;
  FillMethod m_fillMethod = FillMethod::Horizontal;
  int m_fillOrigin = 0;
  float m_fillAmount = 1.0f;
  bool m_fillClockwise = true;
  bool m_preserveAspect = false;
  float m_sliceScale = 1.0f;
  float m_radius = 0.0f;
  bool m_gradient = false;
  Color m_gradientBottom = Color::White();
  float m_borderWidth = 0.0f;
  Color m_borderColor = Color::Black();
  float m_shadowSize = 0.0f;
  glm::vec2 m_shadowOffset{0.0f, 0.0f};
  Color m_shadowColor = Color(0, 0, 0, 0.35f);
};

}  // namespace engine::ui
