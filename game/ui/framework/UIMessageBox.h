#pragma once
// The message box: a pop-up with a text, a title, a confirm button and an optional cancel button.
// Destroyed on close. Layout fields: sureButton, cancelButton, closeButton (optional), context,
// title, Main (the box that scales in and out), and the child "MainPanel" of every pop-up.
#include <functional>
#include <string>

#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIPopUp.h"

namespace engine::ui {
class Text;
}
class ScaleButton;

class UIMessageBox : public UIPopUp {
 public:
  engine::WeakRef<ScaleButton> sureButton;
  engine::WeakRef<ScaleButton> cancelButton;
  engine::WeakRef<ScaleButton> closeButton;
  engine::WeakRef<engine::ui::Text> context;
  engine::WeakRef<engine::ui::Text> title;
  engine::WeakRef<engine::SceneObject> Main;
  std::string key;
  std::function<void()> OnSureEvent;    // after the box has begun to close by confirm
  std::function<void()> OnCancelEvent;  // after the box has begun to close by cancel

  ::UIType UIType() const override { return ::UIType::LoadingUI; }

  // Non-empty texts go into their labels; the cancel button shows only with callBack_2.
  void Init(const std::string& _context, const std::string& _title, std::function<void()> callBack_1,
            std::function<void()> callBack_2, const std::string& key);

  void OnSure();
  void OnCancel();
  // Makes the buttons inert, shrinks Main away (0.3 s) and closes.
  void OnCloseBtn();

 protected:
  void Awake() override;

 private:
  // The tallest the box grows for a long text before the text shrinks instead.
  static constexpr float kMaxPanelHeight = 1500.0f;
  static constexpr float kMinTextSize = 26.0f;
  // Grows the box for its text: the text wraps at its width, the box takes the lines it needs
  // (never less than laid out), and best fit shrinks only what is still taller.
  void FitContext();
  float m_laidOutHeight = 0.0f;  // MainPanel's height in the layout
  float m_chrome = 0.0f;         // what the box holds besides the text, in height
  void OnDestroy() override;
  void OnShow() override;
};
