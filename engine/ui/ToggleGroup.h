#pragma once
// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakRef.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool GetAllowSwitchOff() const { return m_allowSwitchOff; }
  void SetAllowSwitchOff(bool on) { m_allowSwitchOff = on; }

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Turns every other toggle of the group off.
  void NotifyToggleOn(Toggle* toggle);
  bool AnyTogglesOn() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff();

 private:
  std::vector<WeakRef<Toggle>> m_toggles;
  bool m_allowSwitchOff = false;
};

}  // namespace engine::ui
