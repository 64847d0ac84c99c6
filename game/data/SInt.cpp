/*
 * Changes the integer in memory, then in the store, capturing the old value first inside a scope.
 */
#include "game/data/SInt.h"

void SInt::SetValue(int32_t v) {
  if (v == value) return;
  KeepForUndo();
  value = v;
  Write();
}

void SInt::Delete() {
  if (sb != nullptr) sb->Delete(key);
  if (value != def) KeepForUndo();
  value = def;
}

void SInt::Write() {
  if (sb != nullptr) sb->SetInt(key, value);
}

void SInt::Read() { value = sb != nullptr ? sb->GetInt(key, def) : def; }

void SInt::KeepForUndo() {
  if (sb == nullptr || !sb->InTransaction()) return;
  // Going 1, 2, 3 in one scope, newest-first callbacks restore 2, then 1.
  sb->AtScopeEnd([this, old = value](bool committed) {
    if (!committed) value = old;
  });
}
