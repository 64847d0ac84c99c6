#include "game/data/SFloat.h"

void SFloat::SetValue(float v) {
  if (v == value) return;
  value = v;
  Write();
}

void SFloat::Delete() {
  if (sb != nullptr) sb->Delete(key);
  value = def;
}

void SFloat::Write() {
  if (sb != nullptr) sb->SetFloat(key, value);
}

void SFloat::Read() { value = sb != nullptr ? sb->GetFloat(key, def) : def; }
