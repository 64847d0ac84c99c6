#pragma once
// The how-to-play page opened by the main screen's how-to-play button: four illustrated steps
// (aim and launch, equal cubes merge, new cubes pay, keep the lane clear), all laid out in its
// layout with the game's own generated pictures. Fades and scales in, pauses play while open.
#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

class ScaleButton;
namespace engine::ui {
class CanvasGroup;
}

class UITouristPanel : public UIBase {
 public:
  static constexpr float kShowTime = 0.3f;

  engine::WeakRef<engine::ui::CanvasGroup> canvasGroup;
  engine::WeakRef<engine::SceneObject> Board;
  engine::WeakRef<ScaleButton> closeBtn;
  engine::WeakRef<ScaleButton> okBtn;  // "Got it" under the steps: closes as the close button does

  static UITouristPanel* OpenPanel();
  void InitPanel();
  void Hide();

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool m_hiding = false;
};
