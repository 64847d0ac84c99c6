#pragma once
// Base of the controls a player presses (buttons, toggles, sliders, input fields): the
// interactable switch, and the press feedback, either a scale (the pressed look: 0.9 and back)
// or a colour tint of the target graphic.
#include "engine/render/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerHandlers.h"

namespace engine::ui {

class Graphic;

class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  enum class Transition { None, ColorTint, Scale };
  struct ColorBlock {
    Color normal = Color::White();
    Color pressed = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabled = Color(0.78f, 0.78f, 0.78f, 0.5f);
  };

  // Own switch only; see IsInteractable for what the player gets.
  bool GetInteractable() const { return m_interactable; }
  void SetInteractable(bool on);
  // Own switch, and every CanvasGroup above it allows interaction.
  bool IsInteractable() const;
  bool IsPressed() const { return m_pressed; }

  Transition GetTransition() const { return m_transition; }
  void SetTransition(Transition t) { m_transition = t; }
  Graphic* GetTargetGraphic() const { return m_target.Get(); }
  void SetTargetGraphic(Graphic* g) { m_target = g; }
  ColorBlock GetColors() const { return m_colors; }
  void SetColors(ColorBlock c) { m_colors = c; }
  float GetPressedScale() const { return m_pressedScale; }
  void SetPressedScale(float s) { m_pressedScale = s; }
  float GetTransitionDuration() const { return m_duration; }
  void SetTransitionDuration(float seconds) { m_duration = seconds; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void OnPointerEnter(PointerEventData& e) override;
  void OnPointerExit(PointerEventData& e) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void ApplyState(bool instant);

 private:
  bool m_interactable = true;
  bool m_pressed = false;
  bool m_lastInteractable = true;
  Transition m_transition = Transition::Scale;
  WeakRef<Graphic> m_target;
  ColorBlock m_colors;
  float m_pressedScale = 0.9f;
  float m_duration = 0.1f;
  // Scale feedback: resting scale taken at the press, animated towards the goal.
  glm::vec3 m_restScale{1.0f};
  float m_scaleFrom = 1.0f, m_scaleTo = 1.0f, m_scaleNow = 1.0f, m_scaleTime = 0.0f;
  bool m_scaling = false;
};

}  // namespace engine::ui
