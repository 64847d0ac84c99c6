#pragma once
// Overrides what layout groups and size fitters read from an element: a preferred or minimum
// size per axis (negative = not set), or leaving the element out of its parent's layout.
#include <glm/glm.hpp>

#include "engine/ui/LayoutEpoch.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class LayoutElement final : public Component {
 public:
  bool GetIgnoreLayout() const { return m_ignoreLayout; }
  void SetIgnoreLayout(bool on) { m_ignoreLayout = on; MarkLayoutChanged(); }
  glm::vec2 GetPreferredSize() const { return m_preferred; }
  void SetPreferredSize(glm::vec2 size) { m_preferred = size; MarkLayoutChanged(); }
  glm::vec2 GetMinSize() const { return m_min; }
  void SetMinSize(glm::vec2 size) { m_min = size; MarkLayoutChanged(); }

 private:
  bool m_ignoreLayout = false;
  glm::vec2 m_preferred{-1.0f, -1.0f};
  glm::vec2 m_min{-1.0f, -1.0f};
};

}  // namespace engine::ui
