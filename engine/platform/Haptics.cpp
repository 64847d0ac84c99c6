/*
 * Counts requested pulses while enabled; draining returns those added since the previous drain.
 */
#include "engine/platform/Haptics.h"

namespace engine {

bool Haptics::MediumImpact() {
  if (!m_enabled) return false;
  ++m_count;
  return true;
}

int64_t Haptics::DrainPulseCount() {
  int64_t n = m_count - m_drained;
  m_drained = m_count;
  return n;
}

}  // namespace engine
