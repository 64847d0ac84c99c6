#pragma once
// The tutorial window "how cash-out works", opened from the cash-out window. It pops in and
// shrinks away on its close button; it leaves the game state alone. Layout fields: closeBtn,
// Board.
#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

class ScaleButton;

class UIDollarGamePlay : public UIBase {
 public:
  static constexpr float kAnimTime = 0.3f;  // seconds

  engine::WeakRef<ScaleButton> closeBtn;
  engine::WeakRef<engine::SceneObject> Board;

  static UIDollarGamePlay* OpenPanel();
  void InitPanel();
  void OnCloseBtn();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool m_closing = false;
};
