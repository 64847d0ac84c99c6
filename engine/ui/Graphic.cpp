#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::Awake() { RectTransform::Ensure(GetObject()); }

RectTransform* Graphic::GetRectTransform() const {
  if (RectTransform* r = m_rect.Get()) return r;
  RectTransform* r = RectTransform::Find(GetObject());
  m_rect = r;
  return r;
}

Color Graphic::GetDrawColor(float groupAlpha) const {
  return Color(m_color.r * m_tint.r, m_color.g * m_tint.g, m_color.b * m_tint.b, m_color.a * m_tint.a * groupAlpha);
}

void Graphic::Draw(UiBatch&, const UiDrawState&) {}

bool Graphic::HitTest(glm::vec2 screen) const {
  RectTransform* rect = GetRectTransform();
  return rect && rect->ContainsScreenPoint(screen);
}

glm::vec2 Graphic::GetPreferredSize(float) const {
  RectTransform* rect = GetRectTransform();
  return rect ? rect->GetSize() : glm::vec2(0.0f);
}

}  // namespace engine::ui
