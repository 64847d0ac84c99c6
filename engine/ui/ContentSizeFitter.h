#pragma once
// Resizes its own rect to what its content asks for (its layout group's or its label's
// preferred size), per axis. Runs in the UI layout pass, children before parents.
#include "engine/ui/LayoutEpoch.h"
#include "engine/scene/Component.h"

namespace engine::ui {

class ContentSizeFitter final : public Component {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };

  FitMode GetHorizontalFit() const { return m_fit[0]; }
  FitMode GetVerticalFit() const { return m_fit[1]; }
  void SetHorizontalFit(FitMode m) { m_fit[0] = m; MarkLayoutChanged(); }
  void SetVerticalFit(FitMode m) { m_fit[1] = m; MarkLayoutChanged(); }

  void Apply();

 protected:
  void Awake() override;

 private:
  FitMode m_fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace engine::ui
