#pragma once
// The game's haptic pulses, through the one platform haptics device. Its global switch follows
// the vibration setting (GameBoot::InitSet), so callers just ask.
#include "engine/platform/Haptics.h"

class Vibration {
 public:
  static void MediumImpact() { Device().MediumImpact(); }
  static engine::Haptics& Device() {
    static engine::Haptics haptics;
    return haptics;
  }
};
