#pragma once
// Sits on a scroll view's content and lets the view drag only along the axes where the content
// is larger than the view.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {
class ScrollRect;
}

class SizeToDragMode : public engine::Component {
 public:
  static constexpr int kLogKey = 1;
  engine::WeakRef<engine::ui::ScrollRect> scrollRect;  // the first one up the parents when unset

  // Applies the rule now (also each time the content's size changes).
  void Apply();

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  glm::vec2 m_lastSize{-1.0f};
};
