#pragma once
// The button of every window: grows to MaxScaleRate while pressed, runs its one click action and
// springs back; a non-interactable button is drawn grey, ignores press and click, and still
// springs back on release.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/WeakRef.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Selectable.h"

// The click action of a ScaleButton: there is never more than one.
struct ScaleOnclick {
  std::function<void()> callBack;
  // Replaces the action.
  void AddListener(std::function<void()> action) { callBack = std::move(action); }
  void RemoveAllListeners() { callBack = nullptr; }
};

class ScaleButton : public engine::ui::Selectable, public engine::ui::PointerClickHandler {
 public:
  ScaleButton();

  ScaleOnclick onClick;
  float MaxScaleRate = 1.1f;
  float scaleTime = 0.1f;  // seconds
  glm::vec3 localScale{1.0f};
  engine::Tween tweener;
  std::string ADInfo;
  std::function<void()> AnalysisCallBack;
  std::function<void()> SuccessShowBack;

  bool Interactable() const { return GetInteractable(); }
  // Stores the switch and greys the button and its children out (or restores them).
  void SetInteractable(bool value);

  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;
  // What a click does (also for code and tests that press the button).
  virtual void Click();

  // Tints every graphic under `root` grey, or back to white.
  static void ToGray(engine::SceneObject& root, bool gray);

 protected:
  void Start() override;
  void SpringBack();
};

// Wires `button` to give the click feedback and then run `window`'s `action`, for as long as the
// window exists (the button of a closed window does nothing).
template <class Window, class Button>
void BindClick(const engine::WeakRef<Button>& button, Window* window, void (Window::*action)()) {
  Button* b = button.Get();
  if (!b) return;
  engine::WeakRef<Window> self(window);
  b->onClick.AddListener([self, action] {
    if (Window* w = self.Get()) {
      w->ClickBtnAudio();
      (w->*action)();
    }
  });
}
