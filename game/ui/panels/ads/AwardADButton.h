#pragma once
// The rewarded-ad button: a press plays a rewarded ad, and the window's reward action (onClick)
// runs only from the ad's reward notification, after the day's allowance has been lowered and the
// interstitial timer reset. A failed or unfilled ad pays nothing and shows the "no ad" toast; so
// does a press when the day's allowance is used up.
#include "game/ui/framework/ScaleButton.h"

class AwardADButton : public ScaleButton {
 public:
  void Click() override;

  // Rewarded ads left today (the play controller's allowance); 0 without a play controller.
  static int ADNumber();
};
