/*
 * Pointer clicks and direct presses pass one check before listeners run.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  m_onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData&) { Press(); }

}  // namespace engine::ui
