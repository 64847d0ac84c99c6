/*
 * A press or drag runs from screen point to a 0..1 position along the track, then to a value, and
 * SetValue cleans, stores, shows and announces it. Changes to the range or to whole numbers pass
 * the current value through SetValue again, without notifying. UpdateVisuals turns the value back
 * into anchors, so the fill and handle are output only and are never read as the value.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::Clean(float v) const {
  // NaN would pass through std::clamp unchanged, so non-finite input falls back to the minimum.
  if (!std::isfinite(v)) v = m_min;
  // std::clamp needs its bounds in order, and a range may run backwards: 10 to 0 clamps to 0..10.
  v = std::clamp(v, std::min(m_min, m_max), std::max(m_min, m_max));
  if (m_wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float v, bool notify) {
  v = Clean(v);
  const bool changed = v != m_value;
  m_value = v;
  // Done even when the value is unchanged, because the range may have moved: 5 sits at 0.5 in
  // 0..10 but at 0.25 in 0..20. It also comes before the event, so listeners find the visuals up
  // to date.
  UpdateVisuals();
  if (changed && notify) m_onValueChanged.Invoke(m_value);
}

float Slider::GetNormalizedValue() const {
  // An empty range would divide by zero. A backwards one works: 7 in 10 to 0 gives -3 / -10 = 0.3.
  if (m_max == m_min) return 0.0f;
  return std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n, bool notify) {
  if (!std::isfinite(n)) return;
  SetValue(m_min + (m_max - m_min) * std::clamp(n, 0.0f, 1.0f), notify);
}

void Slider::SetRange(float min, float max) {
  m_min = min;
  m_max = max;
  SetValue(m_value, false);
}
void Slider::SetWholeNumbers(bool on) {
  m_wholeNumbers = on;
  SetValue(m_value, false);
}
void Slider::SetDirection(Direction d) {
  m_direction = d;
  UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
  m_fill = r;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
  m_handle = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float n = GetNormalizedValue();
  const bool vertical = m_direction == Direction::BottomToTop || m_direction == Direction::TopToBottom;
  const bool reverse = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
  const int axis = vertical ? 1 : 0;
  if (RectTransform* fill = m_fill.Get()) {
    Image* image = fill->GetObject().GetComponent<Image>();
    if (image && image->GetType() == Image::Type::Filled) {
      image->SetFillAmount(n);
      // A filled image is cut by its fill amount, so its rect spans the whole parent; narrowing
      // the anchors too would apply the value twice.
      fill->SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
    } else {
      glm::vec2 lo = fill->GetAnchorMin(), hi = fill->GetAnchorMax();
      // The fill grows from the starting edge: at 0.3 it spans 0..0.3, or 0.7..1 when reversed.
      lo[axis] = reverse ? 1.0f - n : 0.0f;
      hi[axis] = reverse ? 1.0f : n;
      lo[1 - axis] = 0.0f;
      hi[1 - axis] = 1.0f;
      fill->SetAnchors(lo, hi);
    }
  }
  if (RectTransform* handle = m_handle.Get()) {
    glm::vec2 lo(0.0f), hi(1.0f);
    // Equal anchors pin the handle to one point along the track, while it stretches across the
    // other axis.
    lo[axis] = hi[axis] = reverse ? 1.0f - n : n;
    handle->SetAnchors(lo, hi);
  }
}

void Slider::SetFromPointer(glm::vec2 screen) {
  // Along the fill's (or the handle's) parent, else the slider itself.
  RectTransform* area = nullptr;
  // Anchors are fractions of the parent, so measuring the pointer there makes the fill end under
  // the finger.
  if (RectTransform* r = m_fill.Get()) area = r->GetParentRect();
  if (!area)
    if (RectTransform* r = m_handle.Get()) area = r->GetParentRect();
  if (!area) area = RectTransform::Find(GetObject());
  if (!area) return;
  glm::vec2 local;
  if (!area->ScreenToLocal(screen, local)) return;
  const Rect rect = area->GetRect();
  const bool vertical = m_direction == Direction::BottomToTop || m_direction == Direction::TopToBottom;
  const bool reverse = m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom;
  const float length = vertical ? rect.height : rect.width;
  if (length <= 0.0f) return;
  // Subtracting the rect's origin makes the near edge 0: with x -100, width 200 and a local x of
  // 50, n is 0.75, or 0.25 when reversed.
  float n = vertical ? (local.y - rect.y) / length : (local.x - rect.x) / length;
  if (reverse) n = 1.0f - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  // The base class returns early only from its own handler, so the check is repeated here.
  if (!IsInteractable()) return;
  SetFromPointer(e.position);
}

void Slider::OnInitializePotentialDrag(PointerEventData&) {}

void Slider::OnDrag(PointerEventData& e) {
  if (!IsInteractable()) return;
  SetFromPointer(e.position);
}

}  // namespace engine::ui
