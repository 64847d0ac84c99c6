#pragma once
// A pressable button: a click (press and release on it) runs the onClick listeners while the
// button is interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public PointerClickHandler {
 public:
  UiEvent<>& OnClick() { return m_onClick; }
  // What a click does; also for code that presses the button itself.
  void Press();

  void OnPointerClick(PointerEventData& e) override;

 private:
  UiEvent<> m_onClick;
};

}  // namespace engine::ui
