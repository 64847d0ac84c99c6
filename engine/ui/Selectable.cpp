/*
 * Pointer events and the interactable switch set flags here, and ApplyState turns those flags into
 * a tint or a scale goal. Update then steps a running scale on unscaled time, so the feedback
 * still plays when game time is slowed or stopped. It also polls IsInteractable against the last
 * applied result, because a CanvasGroup above can change the answer without calling this
 * component.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Selectable::Awake() {
  RectTransform::Ensure(GetObject());
  if (!m_target) m_target = GetObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyState(true); }

void Selectable::OnDisable() {
  m_pressed = false;
  if (m_scaling || m_scaleNow != 1.0f) {
    // Put back at once, since an animation cut short would leave the control at a part-way size.
    GetTransform().SetLocalScale(m_restScale);
    m_scaling = false;
    m_scaleNow = 1.0f;
  }
}

void Selectable::SetInteractable(bool on) {
  m_interactable = on;
  if (!on) m_pressed = false;
  ApplyState(false);
}

bool Selectable::IsInteractable() const {
  return m_interactable && CanvasGroup::Evaluate(GetObject()).interactable;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  m_pressed = true;
  ApplyState(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
  m_pressed = false;
  ApplyState(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {}

void Selectable::OnPointerExit(PointerEventData&) {
  if (!m_pressed) return;
  m_pressed = false;
  ApplyState(false);
}

void Selectable::ApplyState(bool instant) {
  const bool interactable = IsInteractable();
  m_lastInteractable = interactable;
  if (m_transition == Transition::ColorTint) {
    if (!m_target) m_target = GetObject().GetComponent<Graphic>();  // added after the control
    if (Graphic* g = m_target.Get())
      g->SetTint(!interactable ? m_colors.disabled : m_pressed ? m_colors.pressed : m_colors.normal);
  } else if (m_transition == Transition::Scale) {
    const float goal = m_pressed ? m_pressedScale : 1.0f;
    // Already at this goal or on the way to it; going on would restart the animation clock.
    if (goal == m_scaleTo && (m_scaling || m_scaleNow == goal)) return;
    // Read only at rest. Halfway through, the transform holds a scaled value: a rest of 2 shown at
    // 1.8 would become the new rest, and the next press would shrink it to 1.62.
    if (!m_scaling && m_scaleNow == 1.0f) m_restScale = GetTransform().GetLocalScale();
    if (instant || m_duration <= 0.0f) {
      m_scaleNow = m_scaleTo = goal;
      m_scaling = false;
      GetTransform().SetLocalScale(m_restScale * goal);
      return;
    }
    // Starting from the current factor avoids a jump: a release at 0.95 grows from 0.95 to 1.
    m_scaleFrom = m_scaleNow;
    m_scaleTo = goal;
    m_scaleTime = 0.0f;
    m_scaling = true;
  }
}

void Selectable::Update() {
  if (IsInteractable() != m_lastInteractable) ApplyState(false);
  if (!m_scaling) return;
  m_scaleTime += GetScene().GetTime().unscaledDeltaTime;
  // Capped at 1 so that a long frame cannot overshoot the goal.
  const float t = std::clamp(m_scaleTime / m_duration, 0.0f, 1.0f);
  m_scaleNow = m_scaleFrom + (m_scaleTo - m_scaleFrom) * t;
  GetTransform().SetLocalScale(m_restScale * m_scaleNow);
  if (t >= 1.0f) m_scaling = false;
}

}  // namespace engine::ui
