/*
 * Mirrors a string between memory and the store, with an undo copy taken before the value changes
 * inside a scope.
 */
#include "game/data/SString.h"

void SString::SetValue(const std::string& v) {
  if (v == value) return;
  KeepForUndo();
  value = v;
  Write();
}

void SString::Delete() {
  if (sb != nullptr) sb->Delete(key);
  // At the default already, memory does not change and needs no undo.
  if (value != def) KeepForUndo();
  value = def;
}

void SString::Write() {
  if (sb != nullptr) sb->SetSrting(key, value);
}

void SString::Read() { value = sb != nullptr ? sb->GetSrting(key, def) : def; }

void SString::KeepForUndo() {
  if (sb == nullptr || !sb->InTransaction()) return;
  sb->AtScopeEnd([this, old = value](bool committed) {
    if (!committed) value = old;
  });
}
