/*
 * Keeps the on/off state in step with the graphic, the listeners and the group. Changes go through
 * SetIsOn, which may call the group, which in turn calls SetIsOn on the other toggles.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

void Toggle::SetGraphic(Graphic* g) {
  m_graphic = g;
  UpdateGraphic();
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = m_graphic.Get()) g->SetEnabled(m_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = m_group.Get()) old->UnregisterToggle(this);
  m_group = group;
  if (group) {
    group->RegisterToggle(this);
    // A toggle that joins while on takes over from the one already on.
    if (m_isOn) group->NotifyToggleOn(this);
  }
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (m_isOn == on) return;
  ToggleGroup* group = m_group.Get();
  // The last toggle on in a group that needs one stays on.
  if (!on && group && !group->GetAllowSwitchOff() && group->GetFirstActiveToggle() == this) return;
  m_isOn = on;
  // m_isOn is already set, so listeners of the toggles going off find this one on. Those toggles
  // notify even when `notify` is false here.
  if (on && group) group->NotifyToggleOn(this);
  UpdateGraphic();
  if (notify) m_onValueChanged.Invoke(m_isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!m_isOn);
}

void Toggle::OnDestroy() {
  if (ToggleGroup* g = m_group.Get()) g->UnregisterToggle(this);
}

}  // namespace engine::ui
