#pragma once
// The main screen's card showcase (on the cash-out button): the 18 generated payment-card icons
// "icon_x_1" ... "icon_x_18" in turn, one every kInterval seconds. Off in restricted mode.
#include "engine/scene/Component.h"

class UICardShowcase : public engine::Component {
 public:
  static constexpr float kInterval = 3.0f;
  int paypalIndex = 0;  // 0..17
  float entityTimer = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  void Show();
};
