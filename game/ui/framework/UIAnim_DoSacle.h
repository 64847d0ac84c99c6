#pragma once
// Draws the eye to a button: every `cd` seconds of game time its scale shakes for `duration`
// seconds and settles back at initScale. The first shake runs on the first frame.
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

// Kept as spelt (docs/names.md): "UIAnim_DoSacle" is its layout element name.
class UIAnim_DoSacle : public engine::Component {
 public:
  float cd = 5.0f;
  float duration = 1.0f;
  float strength = 0.25f;
  int32_t vibrato = 8;
  glm::vec3 initScale{1.0f};
  float startButtonAnimTime = 0.0f;  // game time of the next shake

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  void Shake();
  engine::Tween m_tween;
};
