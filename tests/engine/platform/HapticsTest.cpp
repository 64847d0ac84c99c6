/*
 * Checks that pulses count only while switched on, and that draining empties its own counter but
 * leaves the running total alone.
 */
#include "engine/platform/Haptics.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(HapticsTest, PulsesAreCountedOnlyWhileSwitchedOn) {
  Haptics h;
  EXPECT_TRUE(h.MediumImpact());
  EXPECT_TRUE(h.MediumImpact());
  h.SetEnabled(false);
  EXPECT_FALSE(h.MediumImpact());
  EXPECT_EQ(h.GetPulseCount(), 2);
  EXPECT_EQ(h.DrainPulseCount(), 2);
  EXPECT_EQ(h.DrainPulseCount(), 0);
  h.SetEnabled(true);
  h.MediumImpact();
  EXPECT_EQ(h.DrainPulseCount(), 1);
  // 2 before the drain plus 1 after.
  EXPECT_EQ(h.GetPulseCount(), 3);
}

}  // namespace
}  // namespace engine
