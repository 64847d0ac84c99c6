#pragma once
// A canvas: the root of a UI tree (the root canvas maps canvas units to the screen), or a nested
// canvas that draws, and takes touches, at its own sort order when overrideSorting is on.
// Higher sort orders draw above lower ones; at equal order the tree order decides. A root
// canvas sits on a scene root object (the UI passes look for them there).
#include <cstdint>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine::ui {

class RectTransform;

class Canvas final : public Component {
 public:
  int GetSortOrder() const { return m_sortOrder; }
  void SetSortOrder(int order) { m_sortOrder = order; }
  bool GetOverrideSorting() const { return m_overrideSorting; }
  void SetOverrideSorting(bool on) { m_overrideSorting = on; }

  // No enabled canvas above it.
  bool IsRootCanvas() const;
  Canvas* GetRootCanvas();
  // Order it draws at: its own for a root canvas or with overrideSorting, else its parent canvas's.
  int GetEffectiveSortOrder() const;

  // Root canvas only: the screen it covers, in pixels. Applies the CanvasScaler on the same
  // object (1 without one): the canvas rect becomes screen / scale canvas units.
  void SetScreenSize(glm::vec2 pixels);
  glm::vec2 GetScreenSize() const { return m_screenSize; }
  float GetScaleFactor() const { return m_scaleFactor; }
  // Re-applies screen size and scaler (after the scaler's settings change).
  void ApplyScreen();

  // Root canvas only: the layout pass lays the tree out again only when the UI changed (the
  // layout epoch) or the scene's structure did since it last settled; this forces the next one.
  void SetLayoutDirty() { m_layoutSettled = false; }
  bool IsLayoutDirty(uint64_t epoch, uint64_t structure) const {
    return !m_layoutSettled || epoch != m_layoutEpoch || structure != m_layoutStructure;
  }
  void MarkLayoutSettled(uint64_t epoch, uint64_t structure) {
    m_layoutSettled = true, m_layoutEpoch = epoch, m_layoutStructure = structure;
  }

 protected:
  void Awake() override;

 private:
  int m_sortOrder = 0;
  bool m_overrideSorting = false;
  glm::vec2 m_screenSize{1080.0f, 1920.0f};
  float m_scaleFactor = 1.0f;
  bool m_layoutSettled = false;
  uint64_t m_layoutEpoch = 0, m_layoutStructure = 0;
};

}  // namespace engine::ui
