#pragma once
// The short break before an interstitial: one second after it opens it asks the ad hub to play
// the interstitial of its placement code and closes (also when none is ready).
#include <string>

#include "game/ui/framework/UIBase.h"

class UIADBreakPanel : public UIBase {
 public:
  static constexpr float kDelay = 1.0f;  // seconds of game time

  static UIADBreakPanel* OpenPanel(const std::string& adType);
  void SetData(const std::string& adType);

  std::string AdType() const { return m_adType; }

 private:
  std::string m_adType;
};
