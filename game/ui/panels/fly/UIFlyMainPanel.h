#pragma once
// The host of the flying icons, open for the whole game beside the main screen on the BannerUI
// layer (its layout carries the UIFlyEffectPool). It also puts up the test ad whenever the
// simulated ad network has a full-screen ad on screen.
#include "game/ui/framework/UIBase.h"

class UIFlyMainPanel : public UIBase {
 public:
  ::UIType UIType() const override { return ::UIType::BannerUI; }

  static UIFlyMainPanel* OpenPanel();

 protected:
  void Update() override;
};
