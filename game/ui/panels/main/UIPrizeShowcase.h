#pragma once
// The main screen's prize showcase (on the prize-centre button): the twelve generated prize
// pictures "Prize_0" ... "Prize_11" in turn. The first shows at once; then, every kInterval
// seconds, the next one pops in from nothing to kPopScale, the scale all of them rest at. Off in
// restricted mode: the button is hidden and the pictures stay still.
#include <string>

#include "engine/scene/Component.h"

class UIPrizeShowcase : public engine::Component {
 public:
  static constexpr float kInterval = 3.0f;
  static constexpr float kPopTime = 0.2f;
  static constexpr float kPopScale = 1.5f;

  int commodity = 0;  // 0..11, the next prize to show
  float entityTimer = 0.0f;

  // The sprite shown now ("" before the first).
  const std::string& Shown() const { return m_shown; }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Shows prize `commodity` and moves on to the next (after the last comes the first).
  void ShowNext();
  std::string m_shown;
};
