#include "game/data/SInt.h"

void SInt::SetValue(int32_t v) {
  if (v == value) return;
  value = v;
  Write();
}

void SInt::Delete() {
  if (sb != nullptr) sb->Delete(key);
  value = def;
}

void SInt::Write() {
  if (sb != nullptr) sb->SetInt(key, value);
}

void SInt::Read() { value = sb != nullptr ? sb->GetInt(key, def) : def; }
