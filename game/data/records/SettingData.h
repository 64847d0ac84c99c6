#pragma once
// Sound, music and vibration switches: 1 on, 0 off, written by the settings window.
#include "game/data/SStruct.h"

class SettingData : public SStruct {
 public:
  SInt Shake;        // vibration
  SInt Voice;        // background music
  // Kept as spelt (docs/names.md): the store key of this setting ends in "SountEffect".
  SInt SountEffect;  // every sound effect plays only while this is 1

  SettingData() {
    Member("Shake", Shake, SDefAttribute(1));
    Member("Voice", Voice, SDefAttribute(1));
    Member("SountEffect", SountEffect, SDefAttribute(1));
  }
};
