#pragma once
// The tutorial window "how to earn game currency", opened from the game-currency exchange. It
// pops in, pauses play once it is up, and on its close button shrinks away and resumes play.
// Layout fields: Board, closeBtn.
#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

class ScaleButton;

class UIGamePlayPanel : public UIBase {
 public:
  static constexpr float kAnimTime = 0.3f;  // seconds

  engine::WeakRef<engine::SceneObject> Board;
  engine::WeakRef<ScaleButton> closeBtn;

  static UIGamePlayPanel* OpenPanel();
  void InitPanel();
  void OnCloseBtn();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool m_closing = false;
};
