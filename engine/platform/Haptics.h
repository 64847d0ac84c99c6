#pragma once
// Vibration. Phones get a short medium-impact pulse; on desktop a pulse is only counted, so tests
// and the automation driver can see that the game asked for one.
#include <cstdint>

namespace engine {

class Haptics {
 public:
  // Off: every pulse request is ignored (not counted).
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }

  // A medium impact; returns whether it was delivered (counted).
  bool MediumImpact();

  int64_t GetPulseCount() const { return m_count; }         // since start
  int64_t DrainPulseCount();                                // since the last drain

 private:
  bool m_enabled = true;
  int64_t m_count = 0;
  int64_t m_drained = 0;
};

}  // namespace engine
