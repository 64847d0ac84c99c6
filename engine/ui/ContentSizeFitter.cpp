#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::Awake() { RectTransform::Ensure(GetObject()); }

void ContentSizeFitter::Apply() {
  if (m_fit[0] == FitMode::Unconstrained && m_fit[1] == FitMode::Unconstrained) return;
  RectTransform& rect = RectTransform::Ensure(GetObject());
  const glm::vec2 pref = LayoutGroup::PreferredSizeOf(GetObject());
  const glm::vec2 cur = rect.GetSize();
  if (m_fit[0] != FitMode::Unconstrained && pref.x != cur.x) rect.SetSizeWithCurrentAnchors(Axis::Horizontal, pref.x);
  if (m_fit[1] != FitMode::Unconstrained && pref.y != cur.y) rect.SetSizeWithCurrentAnchors(Axis::Vertical, pref.y);
}

}  // namespace engine::ui
