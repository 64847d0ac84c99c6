#pragma once
// The tutorial window "how to earn skins", opened from the skin exchange. Like UIGamePlayPanel,
// and the whole window fades in and out with its board. Layout fields: canvasGroup (on the
// window's root when not named), Board, closeBtn.
#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

namespace engine::ui {
class CanvasGroup;
}
class ScaleButton;

class UISkinGamePlayPanel : public UIBase {
 public:
  static constexpr float kAnimTime = 0.3f;  // seconds

  engine::WeakRef<engine::ui::CanvasGroup> canvasGroup;
  engine::WeakRef<engine::SceneObject> Board;
  engine::WeakRef<ScaleButton> closeBtn;

  static UISkinGamePlayPanel* OpenPanel();
  void InitPanel();
  void OnCloseBtn();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool m_closing = false;
};
