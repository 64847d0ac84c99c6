#pragma once
// Something visible (or touchable) in the UI tree. The base class draws nothing and is the
// invisible touch catcher (a full-screen blocker, a window's screen mask); Image and Text draw.
// raycastTarget makes it a touch target; later siblings lie above earlier ones.
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine {
class UiBatch;
}

namespace engine::ui {

class RectTransform;

struct UiDrawState {
  float alpha = 1.0f;          // canvas group alpha of the subtree
  double unscaledTime = 0.0;   // seconds, for caret blinking and the like
};

class Graphic : public Component {
 public:
  Color GetColor() const { return m_color; }
  void SetColor(Color c) { m_color = c; }
  // Multiplied into the colour; Selectable's colour transition owns it.
  Color GetTint() const { return m_tint; }
  void SetTint(Color c) { m_tint = c; }
  bool GetRaycastTarget() const { return m_raycastTarget; }
  void SetRaycastTarget(bool on) { m_raycastTarget = on; }

  RectTransform* GetRectTransform() const;
  // Colour to draw with: colour x tint, alpha x the group alpha.
  Color GetDrawColor(float groupAlpha) const;

  virtual void Draw(UiBatch& batch, const UiDrawState& state);
  // True when a touch at this screen pixel lands on it (inside its rect by default).
  virtual bool HitTest(glm::vec2 screen) const;
  // The size it would like for layout groups and size fitters (its current size by default).
  virtual glm::vec2 GetPreferredSize(float maxWidth = 0.0f) const;

 protected:
  void Awake() override;

 private:
  Color m_color = Color::White();
  Color m_tint = Color::White();
  bool m_raycastTarget = true;
  mutable WeakRef<RectTransform> m_rect;
};

}  // namespace engine::ui
