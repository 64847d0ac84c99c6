#pragma once
// Clips the drawing and the touches of its descendants to its own rect (the screen-aligned
// bounds of it, when rotated). Nested masks intersect.
#include "engine/scene/Component.h"

namespace engine::ui {

class RectMask final : public Component {
 public:
  // Extra pixels kept around the rect.
  float GetPadding() const { return m_padding; }
  void SetPadding(float pixels) { m_padding = pixels; }

 protected:
  void Awake() override;

 private:
  float m_padding = 0.0f;
};

}  // namespace engine::ui
