#include "game/data/SString.h"

void SString::SetValue(const std::string& v) {
  if (v == value) return;
  value = v;
  Write();
}

void SString::Delete() {
  if (sb != nullptr) sb->Delete(key);
  value = def;
}

void SString::Write() {
  if (sb != nullptr) sb->SetSrting(key, value);
}

void SString::Read() { value = sb != nullptr ? sb->GetSrting(key, def) : def; }
