#pragma once
// The blinking caret of an input field being edited, drawn over the field's label. The input
// field adds it to its label's object; it takes no touches.
#include "engine/scene/WeakRef.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class InputField;

class InputCaret : public Graphic {
 public:
  InputCaret() { SetRaycastTarget(false); }
  void SetField(InputField* field) { m_field = field; }
  void Draw(UiBatch& batch, const UiDrawState& state) override;
  bool HitTest(glm::vec2) const override { return false; }
  glm::vec2 GetPreferredSize(float) const override { return glm::vec2(0.0f); }

 private:
  WeakRef<InputField> m_field;
};

}  // namespace engine::ui
