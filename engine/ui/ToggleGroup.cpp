/*
 * Holds weak references to its toggles and switches them off through their own SetIsOn, so their
 * graphics and listeners follow.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (auto& t : m_toggles)
    if (t.Get() == toggle) return;
  m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  // Also drops references whose toggle is gone.
  m_toggles.erase(std::remove_if(m_toggles.begin(), m_toggles.end(),
                                 [&](const WeakRef<Toggle>& t) { return !t || t.Get() == toggle; }),
                  m_toggles.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // Iterates over a copy, because a listener run by SetIsOn may register or unregister toggles and
  // invalidate the iterators.
  const std::vector<WeakRef<Toggle>> toggles = m_toggles;
  for (const auto& ref : toggles) {
    Toggle* t = ref.Get();
    if (!t || t == toggle || !t->IsOn()) continue;
    // Switching off through the group, whatever allowSwitchOff says: another one is on now.
    const bool allow = m_allowSwitchOff;
    // Without this, SetIsOn would refuse when the old toggle comes first in the list, leaving two
    // on.
    m_allowSwitchOff = true;
    t->SetIsOn(false);
    m_allowSwitchOff = allow;
  }
}

bool ToggleGroup::AnyTogglesOn() const { return GetFirstActiveToggle() != nullptr; }

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  // First means registration order, not the order of switching on.
  for (const auto& ref : m_toggles)
    if (Toggle* t = ref.Get(); t && t->IsOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff() {
  const bool allow = m_allowSwitchOff;
  // Lifts the same refusal, which would keep the last one on.
  m_allowSwitchOff = true;
  const std::vector<WeakRef<Toggle>> toggles = m_toggles;
  for (const auto& ref : toggles)
    if (Toggle* t = ref.Get()) t->SetIsOn(false);
  m_allowSwitchOff = allow;
}

}  // namespace engine::ui
