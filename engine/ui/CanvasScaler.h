#pragma once
// Scales a root canvas with the screen: the reference resolution maps to the screen by width
// (match 0), by height (match 1) or a blend in between, blended in log space so that halving
// one side and doubling the other cancel out.
#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode GetScaleMode() const { return m_mode; }
  void SetScaleMode(ScaleMode mode);
  glm::vec2 GetReferenceResolution() const { return m_reference; }
  void SetReferenceResolution(glm::vec2 reference);
  float GetMatchWidthOrHeight() const { return m_match; }
  void SetMatchWidthOrHeight(float match);  // clamped to 0..1
  float GetScaleFactor() const { return m_constantScale; }
  void SetScaleFactor(float scale);  // ConstantPixelSize only

  // Screen pixels per canvas unit for a screen of that size.
  float ComputeScaleFactor(glm::vec2 screen) const;
  static float ScaleForScreen(glm::vec2 screen, glm::vec2 reference, float match);

 private:
  void Reapply();

  ScaleMode m_mode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 m_reference{1080.0f, 1920.0f};
  float m_match = 0.0f;
  float m_constantScale = 1.0f;
};

}  // namespace engine::ui
