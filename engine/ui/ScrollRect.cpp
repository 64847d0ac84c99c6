/*
 * Every movement starts from UpdateBounds, which measures view and content in the viewport's local
 * space; CalculateOffset then tells how far the content must shift to cover the view again.
 * Dragging places the content from the pointer, while LateUpdate estimates a velocity from that
 * motion and, after release, spends it on the spring or on inertia. Both move the content through
 * SetContentAnchoredPosition, which respects the locked axes and tells listeners only of real
 * changes. The stored bounds describe the position they were measured at, so they are refreshed
 * after each move.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"

namespace engine::ui {

void ScrollRect::Awake() { RectTransform::Ensure(GetObject()); }

void ScrollRect::OnDisable() {
  m_dragging = false;
  m_velocity = glm::vec2(0.0f);
}

RectTransform* ScrollRect::GetViewport() const {
  if (RectTransform* v = m_viewport.Get()) return v;
  return RectTransform::Find(GetObject());
}

// The stretch starts at 0.55 of the pull and flattens out towards the view's size without reaching
// it. A pull of 100 on a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  const float sign = overStretching < 0.0f ? -1.0f : 1.0f;
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * sign;
}

// Steps a critically damped spring. The polynomial in e approximates exp(-x) and keeps long frames
// stable. The caller must hand the same velocity back on the next step, or the motion loses its
// momentum.
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
  // Keeps an elasticity of zero from dividing by zero; the content then snaps back almost at once.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * e;
  float output = target + (change + temp) * e;
  // Never overshoot the target.
  if ((target - current > 0.0f) == (output > target)) {
    output = target;
    velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
  }
  return output;
}

void ScrollRect::UpdateBounds() {
  RectTransform* view = GetViewport();
  RectTransform* content = m_content.Get();
  if (!view) return;
  const Rect vr = view->GetRect();
  m_viewMin = vr.Min();
  m_viewMax = vr.Max();
  // Without content the bounds equal the view's, so there is nothing to correct and nothing
  // hidden.
  if (!content) {
    m_contentMin = m_viewMin;
    m_contentMax = m_viewMax;
    return;
  }
  glm::vec2 corners[4];
  // Going through screen corners takes the content's scale and rotation into account; the result
  // is the box around all four.
  content->GetScreenCorners(corners);
  glm::vec2 lo(1e30f), hi(-1e30f);
  for (const glm::vec2& c : corners) {
    glm::vec2 local;
    if (!view->ScreenToLocal(c, local)) return;
    lo = glm::min(lo, local);
    hi = glm::max(hi, local);
  }
  // Content smaller than the view behaves as if it were view-sized, around its pivot.
  const glm::vec2 excess = (m_viewMax - m_viewMin) - (hi - lo);
  const glm::vec2 pivot = content->GetPivot();
  // With a view 100 high, content 60 high and pivot y 1, all 40 spare units go below, so the
  // content rests against the top.
  for (int i = 0; i < 2; ++i)
    if (excess[i] > 0.0f) {
      lo[i] -= excess[i] * pivot[i];
      hi[i] += excess[i] * (1.0f - pivot[i]);
    }
  m_contentMin = lo;
  m_contentMax = hi;
}

glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset(0.0f);
  if (m_movement == MovementType::Unrestricted) return offset;
  // The bounds are shifted by a move not yet made. UpdateBounds has made the content at least
  // view-sized, so an axis can have a gap on one side only. A left edge at 20 against a view edge
  // at 0 gives an offset of -20.
  const glm::vec2 min = m_contentMin + delta, max = m_contentMax + delta;
  if (m_horizontal) {
    if (min.x > m_viewMin.x)
      offset.x = m_viewMin.x - min.x;
    else if (max.x < m_viewMax.x)
      offset.x = m_viewMax.x - max.x;
  }
  if (m_vertical) {
    if (max.y < m_viewMax.y)
      offset.y = m_viewMax.y - max.y;
    else if (min.y > m_viewMin.y)
      offset.y = m_viewMin.y - min.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
  RectTransform* content = m_content.Get();
  if (!content) return;
  const glm::vec2 now = content->GetAnchoredPosition();
  if (!m_horizontal) position.x = now.x;
  if (!m_vertical) position.y = now.y;
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
  // LateUpdate may ask for the position the content already has; returning here spares listeners
  // an event without movement.
  if (position == now) return;
  content->SetAnchoredPosition(position);
  UpdateBounds();
  m_onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { m_velocity = glm::vec2(0.0f); }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  RectTransform* view = GetViewport();
  RectTransform* content = m_content.Get();
  if (!view || !content || !IsActiveAndEnabled()) return;
  UpdateBounds();
  // From the press, not from where the drag threshold was crossed, so the content stays under
  // the finger.
  if (!view->ScreenToLocal(e.pressPosition, m_pointerStart)) return;
  m_contentStart = content->GetAnchoredPosition();
  m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!m_dragging || !IsActiveAndEnabled()) return;
  RectTransform* view = GetViewport();
  RectTransform* content = m_content.Get();
  if (!view || !content) return;
  glm::vec2 cursor;
  if (!view->ScreenToLocal(e.position, cursor)) return;
  UpdateBounds();
  // Measured from the start of the drag, not added up from sample to sample, so a stop at an edge
  // does not shift the grip.
  glm::vec2 position = m_contentStart + (cursor - m_pointerStart);
  // The bounds were measured at the current position, so the offset needs the distance from there,
  // not from the drag's start.
  const glm::vec2 offset = CalculateOffset(position - content->GetAnchoredPosition());
  position += offset;
  // The offset has already put the content at its edge, which is where clamped content stays.
  // Elastic content gets part of the pull back: an offset of -100 on a view of 100 leaves it about
  // 35.5 past the edge.
  if (m_movement == MovementType::Elastic) {
    const glm::vec2 viewSize = m_viewMax - m_viewMin;
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewSize.x);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewSize.y);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) { m_dragging = false; }

void ScrollRect::LateUpdate() {
  RectTransform* content = m_content.Get();
  if (!content) return;
  UpdateBounds();
  const float dt = GetScene().GetTime().unscaledDeltaTime;
  const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
  if (!m_dragging && dt > 0.0f && (offset != glm::vec2(0.0f) || m_velocity != glm::vec2(0.0f))) {
    glm::vec2 position = content->GetAnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      if (m_movement == MovementType::Elastic && offset[axis] != 0.0f) {
        float speed = m_velocity[axis];
        // The target is the edge, found anew each frame, and the spring takes over the release
        // velocity, so a fling runs on briefly before it returns.
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], speed, m_elasticity, dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        m_velocity[axis] = speed;
      } else if (m_inertia) {
        // Raising the rate to dt makes the slowing independent of frame rate: at 0.135, a speed of
        // 1000 is 135 after one second however many frames that took. Below 1 unit per second it
        // is cut to zero, as decay alone would never end.
        m_velocity[axis] *= std::pow(m_deceleration, dt);
        if (std::abs(m_velocity[axis]) < 1.0f) m_velocity[axis] = 0.0f;
        position[axis] += m_velocity[axis] * dt;
      } else {
        m_velocity[axis] = 0.0f;
      }
    }
    // Inertia may have carried the content past an edge, so the new position is corrected before
    // it is applied.
    if (m_movement == MovementType::Clamped) position += CalculateOffset(position - content->GetAnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (m_dragging && m_inertia && dt > 0.0f) {
    const glm::vec2 moved = (content->GetAnchoredPosition() - m_prevPosition) / dt;
    // Blends in the latest speed so that one uneven frame doesn't decide the fling: a dt of 0.02
    // gives it a weight of 0.2, and from 0.1 up it replaces the old value.
    m_velocity = glm::mix(m_velocity, moved, std::min(1.0f, dt * 10.0f));
  }
  m_prevPosition = content->GetAnchoredPosition();
}

glm::vec2 ScrollRect::GetNormalizedPosition() {
  UpdateBounds();
  glm::vec2 n(0.0f);
  for (int i = 0; i < 2; ++i) {
    // The length that doesn't fit in the view. Content of 300 in a view of 100 hides 200; with its
    // lower edge 50 below the view's, the position is 50 / 200 = 0.25.
    const float hidden = (m_contentMax[i] - m_contentMin[i]) - (m_viewMax[i] - m_viewMin[i]);
    if (hidden <= 0.001f)
      n[i] = m_viewMin[i] > m_contentMin[i] ? 1.0f : 0.0f;
    else
      n[i] = (m_viewMin[i] - m_contentMin[i]) / hidden;
  }
  return n;
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
  RectTransform* content = m_content.Get();
  if (!content || !std::isfinite(value)) return;
  UpdateBounds();
  const float hidden = (m_contentMax[axis] - m_contentMin[axis]) - (m_viewMax[axis] - m_viewMin[axis]);
  // Inverts GetNormalizedPosition: 0.5 with 200 hidden wants the content's lower edge 100 below
  // the view's. Values outside 0 to 1 are not clamped here; on an enabled axis LateUpdate brings
  // the content back unless movement is unrestricted.
  const float wantMin = m_viewMin[axis] - value * hidden;
  glm::vec2 position = content->GetAnchoredPosition();
  const float moved = wantMin - m_contentMin[axis];
  // So small a difference counts as already there: no event is sent and the velocity is kept.
  if (std::abs(moved) <= 0.01f) return;
  position[axis] += moved;
  // Written directly, not through SetContentAnchoredPosition, so an axis closed to dragging can
  // still be positioned from code.
  content->SetAnchoredPosition(position);
  UpdateBounds();
  m_velocity[axis] = 0.0f;
  m_onValueChanged.Invoke(GetNormalizedPosition());
}

void ScrollRect::SetNormalizedPosition(glm::vec2 n) {
  // Each axis sends its own event, so listeners may hear twice, first with only x moved.
  SetNormalizedAxis(0, n.x);
  SetNormalizedAxis(1, n.y);
}

}  // namespace engine::ui
