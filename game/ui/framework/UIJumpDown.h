#pragma once
// A window whose child "MainPanel" drops in from 500 units above and bounces into place (0.6 s)
// when the window first becomes active.
#include "game/ui/framework/UIBase.h"

class UIJumpDown : public UIBase {
 protected:
  void Start() override;
  // The show step: runs once, before the window's first frame.
  virtual void OnShow();
  virtual void OnShowFinish() {}
};
