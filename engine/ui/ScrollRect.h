#pragma once
// A scroll view: dragging moves the content inside the viewport, horizontally and/or
// vertically. Unrestricted content moves freely; clamped content stops at its edges; elastic
// content stretches past them with a rubber band while dragged and springs back (over about
// `elasticity` seconds) when released. With inertia a released content keeps moving and slows
// down by `decelerationRate` per second. Motion runs on real (unscaled) time, so a paused game
// still scrolls. The content is expected to be a child of the viewport.
#include "engine/scene/WeakRef.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class ScrollRect : public Component,
                   public InitializePotentialDragHandler,
                   public BeginDragHandler,
                   public DragHandler,
                   public EndDragHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  RectTransform* GetContent() const { return m_content.Get(); }
  void SetContent(RectTransform* r) { m_content = r; }
  // The viewport; its own rect when none is set.
  RectTransform* GetViewport() const;
  void SetViewport(RectTransform* r) { m_viewport = r; }
  bool GetHorizontal() const { return m_horizontal; }
  bool GetVertical() const { return m_vertical; }
  void SetHorizontal(bool on) { m_horizontal = on; }
  void SetVertical(bool on) { m_vertical = on; }
  MovementType GetMovementType() const { return m_movement; }
  void SetMovementType(MovementType m) { m_movement = m; }
  float GetElasticity() const { return m_elasticity; }
  void SetElasticity(float seconds) { m_elasticity = seconds; }
  bool GetInertia() const { return m_inertia; }
  void SetInertia(bool on) { m_inertia = on; }
  float GetDecelerationRate() const { return m_deceleration; }
  void SetDecelerationRate(float rate) { m_deceleration = rate; }
  glm::vec2 GetVelocity() const { return m_velocity; }
  void SetVelocity(glm::vec2 v) { m_velocity = v; }
  void StopMovement() { m_velocity = glm::vec2(0.0f); }
  bool IsDragging() const { return m_dragging; }

  // 0..1 per axis: x 0 = left edge shown, y 0 = bottom edge shown (1 = top).
  glm::vec2 GetNormalizedPosition();
  void SetNormalizedPosition(glm::vec2 n);
  float GetHorizontalNormalizedPosition() { return GetNormalizedPosition().x; }
  float GetVerticalNormalizedPosition() { return GetNormalizedPosition().y; }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedAxis(0, v); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedAxis(1, v); }
  // Called with the normalised position whenever the content moves.
  UiEvent<glm::vec2>& OnValueChanged() { return m_onValueChanged; }

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;

  // How far the content may stretch past an edge for a pull of `overStretching` units.
  static float RubberDelta(float overStretching, float viewSize);
  static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime);

 protected:
  void Awake() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void UpdateBounds();
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentAnchoredPosition(glm::vec2 position);
  void SetNormalizedAxis(int axis, float value);

  WeakRef<RectTransform> m_content;
  WeakRef<RectTransform> m_viewport;
  bool m_horizontal = true;
  bool m_vertical = true;
  MovementType m_movement = MovementType::Elastic;
  float m_elasticity = 0.1f;
  bool m_inertia = true;
  float m_deceleration = 0.135f;
  glm::vec2 m_velocity{0.0f};
  bool m_dragging = false;
  glm::vec2 m_pointerStart{0.0f};
  glm::vec2 m_contentStart{0.0f};
  glm::vec2 m_prevPosition{0.0f};
  glm::vec2 m_viewMin{0.0f}, m_viewMax{0.0f};
  glm::vec2 m_contentMin{0.0f}, m_contentMax{0.0f};
  UiEvent<glm::vec2> m_onValueChanged;
};

}  // namespace engine::ui
