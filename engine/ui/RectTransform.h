#pragma once
// The rectangle of a UI element, laid out against its parent's rectangle, driving the object's
// Transform (local position; scale and rotation stay the Transform's own).
//
// Units: canvas units, +x right, +y up inside the canvas (a designer's "move up 200" is +200 y).
// The root canvas maps canvas units to screen pixels (origin top-left, +y down), so an
// element's world position read from its Transform is in screen pixels.
//
// The rect is the usual anchor model: anchors are fractions of the parent rect, the pivot a
// fraction of the own rect, the anchored position the pivot's offset from the anchor reference
// point, and the size delta what the size adds to the anchors' span.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/render/UiBatch.h"
#include "engine/scene/Component.h"

namespace engine::ui {

// A rectangle in an element's local canvas units (+y up): x, y is the bottom-left corner.
struct Rect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + width, y + height}; }
  glm::vec2 Size() const { return {width, height}; }
  glm::vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
};

enum class Axis { Horizontal = 0, Vertical = 1 };

class RectTransform final : public Component {
 public:
  RectTransform();
  // The RectTransform of an object, added when it has none.
  static RectTransform& Ensure(SceneObject& object);
  // The RectTransform of an object; nullptr when it has none.
  static RectTransform* Find(const SceneObject& object);

  glm::vec2 GetAnchorMin() const { return m_anchorMin; }
  glm::vec2 GetAnchorMax() const { return m_anchorMax; }
  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  glm::vec2 GetPivot() const { return m_pivot; }
  void SetPivot(glm::vec2 v);
  glm::vec2 GetAnchoredPosition() const;
  void SetAnchoredPosition(glm::vec2 v);
  glm::vec3 GetAnchoredPosition3D() const;
  void SetAnchoredPosition3D(glm::vec3 v);
  glm::vec2 GetSizeDelta() const { return m_sizeDelta; }
  void SetSizeDelta(glm::vec2 v);
  // Lower-left and upper-right corners relative to the anchors.
  glm::vec2 GetOffsetMin() const;
  glm::vec2 GetOffsetMax() const;
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);
  // Makes the size along an axis `size` whatever the anchors span.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors and offsets so that the rect fills its parent.
  void Stretch();

  // Local rect relative to the pivot, in canvas units.
  Rect GetRect() const;
  glm::vec2 GetSize() const { return GetRect().Size(); }
  RectTransform* GetParentRect() const;

  // Screen pixels (origin top-left, +y down) of the four corners: bottom-left, top-left,
  // top-right, bottom-right of the rect as laid out (rotation and scale included).
  void GetScreenCorners(glm::vec2 out[4]) const;
  // Axis-aligned bounds of the corners in screen pixels.
  ScreenRect GetScreenRect() const;
  glm::vec2 GetScreenCenter() const;
  // Screen pixel -> local canvas units of this rect; false when the transform is degenerate.
  bool ScreenToLocal(glm::vec2 screen, glm::vec2& local) const;
  bool ContainsScreenPoint(glm::vec2 screen) const;
  // What UiBatch draws with: the rect in a local +y-down pixel space, and the affine transform
  // from that space to the screen.
  ScreenRect GetDrawRect() const;
  Affine2D GetDrawTransform() const;

  // Writes the laid-out position into the Transform, ancestors first. Setters and screen
  // queries call it; a position written to the Transform by others (a tween moving the local
  // position) is taken over as the new anchored position.
  void Sync() const;

 private:
  void SyncSelf() const;
  // What the layout reads of this rect; a setter that changes it tells the layout pass.
  struct Shape {
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta;
  };
  Shape CurrentShape() const { return {m_anchorMin, m_anchorMax, m_pivot, m_sizeDelta}; }
  void NoteChange(const Shape& before) const;
  glm::vec2 AnchorReference() const;

  glm::vec2 m_anchorMin{0.5f, 0.5f};
  glm::vec2 m_anchorMax{0.5f, 0.5f};
  glm::vec2 m_pivot{0.5f, 0.5f};
  glm::vec2 m_sizeDelta{100.0f, 100.0f};
  mutable glm::vec3 m_anchored{0.0f};
  mutable glm::vec3 m_written{0.0f};
  mutable glm::vec2 m_writtenReference{0.0f};
  mutable const SceneObject* m_writtenParent = nullptr;
  mutable bool m_hasWritten = false;
  // Parent lookup cache: valid while the parent object and the count of rects made are the same.
  mutable const SceneObject* m_parentObject = nullptr;
  mutable WeakRef<RectTransform> m_parentRect;
  mutable uint64_t m_parentGeneration = 0;
  static inline uint64_t s_generation = 0;
};

}  // namespace engine::ui
