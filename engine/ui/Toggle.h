#pragma once
// An on/off switch; a click flips it. Its graphic (the check mark) shows while it is on. In a
// group, turning one on turns the others off, and the last one on stays on unless the group
// allows switching off.
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ToggleGroup;

class Toggle : public Selectable, public PointerClickHandler {
 public:
  bool IsOn() const { return m_isOn; }
  // Notifies onValueChanged when the value changes and `notify` is set.
  void SetIsOn(bool on, bool notify = true);
  ToggleGroup* GetGroup() const { return m_group.Get(); }
  void SetGroup(ToggleGroup* group);
  Graphic* GetGraphic() const { return m_graphic.Get(); }
  void SetGraphic(Graphic* g);
  UiEvent<bool>& OnValueChanged() { return m_onValueChanged; }

  void OnPointerClick(PointerEventData& e) override;

 protected:
  void OnDestroy() override;

 private:
  void UpdateGraphic();

  bool m_isOn = false;
  WeakRef<ToggleGroup> m_group;
  WeakRef<Graphic> m_graphic;
  UiEvent<bool> m_onValueChanged;
};

}  // namespace engine::ui
