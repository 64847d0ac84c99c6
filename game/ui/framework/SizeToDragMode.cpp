/*
 * Compares the content's size with the scroll view's and switches each drag axis on or off, at
 * Awake and again whenever LateUpdate sees a new content size.
 */
#include "game/ui/framework/SizeToDragMode.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/services/XDebug.h"

void SizeToDragMode::Awake() {
  if (!scrollRect)
    if (engine::SceneObject* parent = GetObject().GetParent())
      scrollRect = parent->GetComponentInParent<engine::ui::ScrollRect>();
  Apply();
}

void SizeToDragMode::LateUpdate() {
  const glm::vec2 size = engine::ui::RectTransform::Ensure(GetObject()).GetSize();
  if (size != m_lastSize) Apply();
}

void SizeToDragMode::Apply() {
  const glm::vec2 size = engine::ui::RectTransform::Ensure(GetObject()).GetSize();
  // Stored before the scroll view is checked, so a missing view is logged once per size change and
  // not every frame.
  m_lastSize = size;
  engine::ui::ScrollRect* scroll = scrollRect.Get();
  if (!scroll) {
    XDebug::Log(" scrollRect is null", kLogKey);
    return;
  }
  const glm::vec2 view = engine::ui::RectTransform::Ensure(scroll->GetObject()).GetSize();
  scroll->SetHorizontal(size.x > view.x);
  scroll->SetVertical(size.y > view.y);
}
