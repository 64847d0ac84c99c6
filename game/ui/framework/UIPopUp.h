#pragma once
// A window whose child "MainPanel" pops in (scale 0 -> 1 in 0.3 s with an overshoot) when the
// window first becomes active, and shrinks away on ClosePopup.
#include "engine/scene/WeakRef.h"
#include "game/ui/framework/UIBase.h"

class UIPopUp : public UIBase {
 public:
  engine::WeakRef<engine::SceneObject> panel;  // the child "MainPanel"

  // Shrinks panel to 0 over 0.2 s, then closes; nothing without a panel.
  void ClosePopup();

 protected:
  void Start() override;
  // The show step: runs once, before the window's first frame (windows override this, not Start).
  virtual void OnShow();
  // The show animation has ended.
  virtual void OnShowFinish() {}
};
