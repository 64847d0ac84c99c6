#pragma once
// The three switches of the settings window, applied at once: the looping music starts or stops,
// the effect volume follows the sound-effects switch (and effect sounds are not started while it
// is off), the haptics device follows the vibration switch. Each also stores its setting.
class SoundSwitches {
 public:
  static void SetShake(bool on);
  static void SetSoundEffect(bool on);
  static void SetMusic(bool on);
};
