#pragma once
// A persistent string. Assigning a different value (ordinal comparison) writes it through to the
// store at once; assigning the same value costs nothing.
#include <string>

#include "game/data/SBase.h"

class SString : public SBase {
 public:
  const std::string& Value() const { return value; }
  void SetValue(const std::string& v);
  SString& operator=(const std::string& v) {
    SetValue(v);
    return *this;
  }
  SString& operator=(const char* v) {
    SetValue(v);
    return *this;
  }
  operator const std::string&() const { return value; }

  // Only the in-memory default, used by the next Read or Delete.
  const std::string& Def() const { return def; }
  void SetDef(const std::string& v) { def = v; }

  // Removes the entry and falls back to the default.
  void Delete() override;

 protected:
  void Write() override;
  void Read() override;

 private:
  // Inside a transaction scope: the value before this change comes back if the scope's commit
  // fails (the object must then live until the scope ends).
  void KeepForUndo();
  std::string value;
  std::string def;
};
