#pragma once
// Fades, disables or makes touch-through a whole subtree. Alphas multiply down the tree;
// interactable and blocksRaycasts are and-ed down the tree unless ignoreParentGroups is set.
#include "engine/scene/Component.h"

namespace engine::ui {

class CanvasGroup final : public Component {
 public:
  float GetAlpha() const { return m_alpha; }
  void SetAlpha(float alpha);  // clamped to 0..1
  bool IsInteractable() const { return m_interactable; }
  void SetInteractable(bool on) { m_interactable = on; }
  bool GetBlocksRaycasts() const { return m_blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { m_blocksRaycasts = on; }
  bool GetIgnoreParentGroups() const { return m_ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { m_ignoreParentGroups = on; }

  // What the groups on an object and its ancestors allow, alpha multiplied.
  struct Effect {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
  };
  static Effect Evaluate(const SceneObject& object);

 private:
  float m_alpha = 1.0f;
  bool m_interactable = true;
  bool m_blocksRaycasts = true;
  bool m_ignoreParentGroups = false;
};

}  // namespace engine::ui
