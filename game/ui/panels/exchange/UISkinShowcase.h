#pragma once
// The main screen's skins showcase (on the skin exchange button): the picture of each of the
// player's skin sets in turn, a new one every kInterval seconds with a small pop. Rebuilt by
// SetSpriteData, which starts from an empty list each time, so a second call never shows a set
// twice. Off in restricted mode and while the player has no skin set.
#include <string>
#include <vector>

#include "engine/scene/Component.h"

class UISkinShowcase : public engine::Component {
 public:
  static constexpr float kInterval = 3.0f;
  static constexpr float kPopTime = 0.2f;
  static constexpr float kPopScale = 1.2f;

  std::vector<std::string> ChangeSprites;  // sprite names in the skin atlas, one per set
  bool hasImg = false;
  float timer = 0.0f;
  int index = 0;

  void SetSpriteData();
  // The picture shown now ("" when off).
  const std::string& Shown() const { return m_shown; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void ShowNext();
  std::string m_shown;
};
