#pragma once
// A "+N" that rises over a balance counter, holds, fades and destroys itself. Its labels are the
// Text components under it, in tree order (the first two fade out: a shadow and its face).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

// Kept as spelt (docs/names.md): "UImainFlyText" is the element and layout name the layouts use.
class UImainFlyText : public engine::Component {
 public:
  std::vector<engine::WeakRef<engine::ui::Text>> text;
  float y = 80.0f;         // rise, canvas units
  float Ytime = 0.5f;      // seconds
  float fadeTime = 0.3f;   // seconds
  float waitTime = 0.5f;   // seconds
  engine::WeakRef<engine::ui::RectTransform> rect;

  // Shows "+" and the number (isInt: no decimals, else one) and runs the animation.
  void SetData(double number, bool isInt);

 protected:
  void Awake() override;
};
