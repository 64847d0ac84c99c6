#pragma once
// A value between min and max set by pressing or dragging along the slider. The fill rect's
// anchors (or its Image fill amount, when it is a filled image) and the handle's anchors follow
// the value.
#include "engine/scene/WeakRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

class Slider : public Selectable, public InitializePotentialDragHandler, public DragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Slider() { SetTransition(Transition::None); }  // a slider does not shrink under the finger

  float GetValue() const { return m_value; }
  // Clamped to min..max (and rounded with wholeNumbers); notifies when it changes.
  void SetValue(float v, bool notify = true);
  float GetNormalizedValue() const;
  void SetNormalizedValue(float n, bool notify = true);
  float GetMinValue() const { return m_min; }
  float GetMaxValue() const { return m_max; }
  void SetRange(float min, float max);
  bool GetWholeNumbers() const { return m_wholeNumbers; }
  void SetWholeNumbers(bool on);
  Direction GetDirection() const { return m_direction; }
  void SetDirection(Direction d);
  RectTransform* GetFillRect() const { return m_fill.Get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* GetHandleRect() const { return m_handle.Get(); }
  void SetHandleRect(RectTransform* r);
  UiEvent<float>& OnValueChanged() { return m_onValueChanged; }

  void OnPointerDown(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  void UpdateVisuals();
  void SetFromPointer(glm::vec2 screen);
  float Clean(float v) const;

  float m_min = 0.0f, m_max = 1.0f, m_value = 0.0f;
  bool m_wholeNumbers = false;
  Direction m_direction = Direction::LeftToRight;
  WeakRef<RectTransform> m_fill;
  WeakRef<RectTransform> m_handle;
  UiEvent<float> m_onValueChanged;
};

}  // namespace engine::ui
