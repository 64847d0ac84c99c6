#pragma once
// The one-time 3000 free gems of the first steps. The get button flies the gems to the counter;
// the tutorial hand's tap (outside restricted mode) books them at once.
#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

namespace engine::ui {
class CanvasGroup;
class Text;
}  // namespace engine::ui

class ScaleButton;

class UIFreeGetDiaPanel : public UIBase {
 public:
  static constexpr int kGems = 3000;
  static constexpr float kShowTime = 0.3f;

  engine::WeakRef<engine::ui::CanvasGroup> canvasGroup;
  engine::WeakRef<engine::SceneObject> Board;
  engine::WeakRef<ScaleButton> GetBtn;
  engine::WeakRef<engine::ui::Text> Number;

  static UIFreeGetDiaPanel* OpenPanel();
  void InitPanel();
  void Hide();

 protected:
  void Awake() override;
  void Start() override;

 private:
  // flyGems: the button's path (icons fly, paid on landing); else the guide's (paid at once).
  void Take(bool flyGems);
  bool m_taken = false;
  bool m_hiding = false;
};
