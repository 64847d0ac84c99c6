/*
 * Keeps a float in memory and in the store, recording the old value so a failed commit can restore
 * it.
 */
#include "game/data/SFloat.h"

void SFloat::SetValue(float v) {
  // NaN never equals itself, so setting it again writes again.
  if (v == value) return;
  KeepForUndo();
  value = v;
  Write();
}

void SFloat::Delete() {
  if (sb != nullptr) sb->Delete(key);
  if (value != def) KeepForUndo();
  value = def;
}

void SFloat::Write() {
  if (sb != nullptr) sb->SetFloat(key, value);
}

void SFloat::Read() { value = sb != nullptr ? sb->GetFloat(key, def) : def; }

void SFloat::KeepForUndo() {
  if (sb == nullptr || !sb->InTransaction()) return;
  sb->AtScopeEnd([this, old = value](bool committed) {
    if (!committed) value = old;
  });
}
