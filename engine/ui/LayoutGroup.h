#pragma once
// Base of the layout groups: places the active children of its object inside its own rect,
// less the padding. Children are anchored to the top-left corner by the group. Runs in the UI
// layout pass (CanvasTree::UpdateLayout), parents before children.
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/LayoutEpoch.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

struct Padding {
  float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
};

class LayoutGroup : public Component {
 public:
  Padding GetPadding() const { return m_padding; }
  void SetPadding(Padding p) { m_padding = p; MarkLayoutChanged(); }
  TextAnchor GetChildAlignment() const { return m_alignment; }
  void SetChildAlignment(TextAnchor a) { m_alignment = a; MarkLayoutChanged(); }

  virtual void Arrange() = 0;
  // Size that holds all children with padding and spacing.
  virtual glm::vec2 GetPreferredSize() const = 0;

  // The size an element asks of a layout: its LayoutElement, its layout group, its graphic
  // (a label's text), else its current size.
  static glm::vec2 PreferredSizeOf(const SceneObject& object);
  // The toolkit's layout group on an object (horizontal, vertical or grid), if any.
  static LayoutGroup* FindGroup(const SceneObject& object);

 protected:
  void Awake() override;
  void GetLayoutChildren(std::vector<RectTransform*>& out) const;
  // Puts a child's rect with its top-left corner at (x, y) below and right of the own rect's
  // top-left corner (canvas units), with the given size.
  static void PlaceChild(RectTransform& child, float x, float y, glm::vec2 size);
  // 0, 0.5, 1 for left/centre/right and for upper/middle/lower.
  float AlignColumn() const;
  float AlignRow() const;

 private:
  Padding m_padding;
  TextAnchor m_alignment = TextAnchor::UpperLeft;
};

}  // namespace engine::ui
