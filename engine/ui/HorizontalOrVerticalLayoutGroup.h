#pragma once
// Children in a row (horizontal) or a column (vertical, top first), with spacing. With
// control of the child size a group sizes its children to their preferred size, and with force
// expand it shares out the space left over (main axis) or fills the space (cross axis).
#include "engine/ui/LayoutEpoch.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float GetSpacing() const { return m_spacing; }
  void SetSpacing(float s) { m_spacing = s; MarkLayoutChanged(); }
  bool GetControlChildWidth() const { return m_control[0]; }
  bool GetControlChildHeight() const { return m_control[1]; }
  void SetControlChildSize(bool width, bool height) { m_control[0] = width, m_control[1] = height; MarkLayoutChanged(); }
  bool GetChildForceExpandWidth() const { return m_expand[0]; }
  bool GetChildForceExpandHeight() const { return m_expand[1]; }
  void SetChildForceExpand(bool width, bool height) { m_expand[0] = width, m_expand[1] = height; MarkLayoutChanged(); }

  void Arrange() override;
  glm::vec2 GetPreferredSize() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : m_vertical(vertical) {}

 private:
  bool m_vertical;
  float m_spacing = 0.0f;
  bool m_control[2] = {false, false};
  bool m_expand[2] = {false, false};
  mutable std::vector<RectTransform*> m_children;  // scratch, reused
  std::vector<glm::vec2> m_sizes;
};

}  // namespace engine::ui
